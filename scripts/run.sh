#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the main job on the bundled sample data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${VEM_BUILD_DIR:-$root/build}"
"$build/bin/vemsysinfo"

# Parses the bundled map configuration as the map service will and prints it written
# back; any failure fails the job.
"$build/bin/kxlcheck" "$root/server/kxl/requestparser/samples/sample-map-config.kxml"
