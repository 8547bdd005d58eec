#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the main job on the bundled sample data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${VEM_BUILD_DIR:-$root/build}"
"$build/bin/vemsysinfo"

# Parses the bundled map configuration as the map service will. Until the MAP element
# is built the parser refuses it naming MAP (key KXL_ELEMENT_NOTBUILT); any other
# failure fails the job.
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if "$build/bin/kxlcheck" "$root/server/kxl/requestparser/samples/sample-map-config.kxml" >"$report"; then
  cat "$report"
else
  cat "$report"
  sed -n 2p "$report" | grep -qx 'key KXL_ELEMENT_NOTBUILT'
fi
