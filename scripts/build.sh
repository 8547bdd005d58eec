#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $VEM_BUILD_DIR).
# Extra arguments go to CMake's configure step, e.g. -DVEM_SANITIZE=ON.
# VEM_JOBS limits parallel compile jobs (default: all cores); ccache is used when installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VEM_BUILD_DIR:-$root/build}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VEM_BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "$@"
cmake --build "$build" --parallel "${VEM_JOBS:-$(nproc)}"
