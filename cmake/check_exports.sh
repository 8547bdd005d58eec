#!/usr/bin/env bash
# Compares the symbols a shared library exports with its checked-in list, so that a new
# export (or a lost one) is a decision and not an accident.
#   check_exports.sh LIBRARY LIST            fails with a diff when they differ
#   check_exports.sh LIBRARY LIST --update   writes the library's exports into LIST
# Only strong definitions count: weak template instantiations and inline copies vary with
# the optimisation level, and the sanitizer runtimes add symbols of their own.
set -euo pipefail
library="$1"
list="$2"
exports() {
  nm -D --defined-only -C "$library" |
    awk '$2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
    grep -Ev '^(_init|_fini|_edata|_end|__bss_start|__(odr_)?asan.*|__ubsan.*|__sancov.*)$' |
    LC_ALL=C sort -u
}
if [[ "${3:-}" == "--update" ]]; then
  exports >"$list"
  exit 0
fi
if ! diff -u "$list" <(exports); then
  echo "$(basename "$library") exports differ from $list (lines with + are new exports, - lost ones);" >&2
  echo "if the change is meant, run: $0 $library $list --update" >&2
  exit 1
fi
