#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
# Extra arguments go to CMake's configure step, e.g. -DVEM_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$@"
build="${VEM_BUILD_DIR:-$root/build}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
