#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $VEM_BUILD_DIR).
# Extra arguments go to CMake's configure step, e.g. -DVEM_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VEM_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VEM_BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$build" --parallel "$(nproc)"
