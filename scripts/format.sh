#!/usr/bin/env bash
# Formats the project's C and C++ sources with .clang-format.
#   scripts/format.sh            rewrites every tracked source in place
#   scripts/format.sh --check    lists the files that differ and fails if any does
#   scripts/format.sh FILE...    formats just these files
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
check=0
if [[ "${1:-}" == "--check" ]]; then
  check=1
  shift
fi
if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
fi
if ((check)); then
  differ=()
  for f in "${files[@]}"; do
    clang-format --style=file "$f" | cmp -s - "$f" || differ+=("$f")
  done
  if ((${#differ[@]})); then
    printf 'not formatted: %s\n' "${differ[@]}" >&2
    echo "run scripts/format.sh to format them" >&2
    exit 1
  fi
  exit 0
fi
clang-format --style=file -i "${files[@]}"
