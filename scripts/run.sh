#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the main job on the bundled sample data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${VEM_BUILD_DIR:-$root/build}"
"$build/bin/vemsysinfo"
