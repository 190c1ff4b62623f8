#!/bin/sh
# Benchmark: FILESCAN.EXE listing every file of the generated 20,000-file tree (420
# directories; N at the first page pause, so the rest goes by without pausing) against
# `find DIR -type f -printf '%s %T@ %p\n'` on the same tree. Checks the totals, then
# times the two in alternated pairs. Goal: FILESCAN / find at most 2.0.
#
#   bench/filescan/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

. "$(dirname "$0")/../lib.sh"
bench_start filescan "${1:-}" FILESCAN.EXE filescan

"$vpc" init "$work/m" --install 'C:\ORVALDOS' >/dev/null

# Sizes 0 to 9,999 bytes.
tree="$work/m/drive_c/TREE"
bench_make_tree "$tree"
files=$(find "$tree" -type f | wc -l)

# The run must have listed every file and ended normally.
"$vpc" run --machine "$work/m" --keys 'N' --timeout 600 --report "$work/report.json" \
    'C:\ORVALDOS\FILESCAN.EXE' '*C:\TREE' '+A*.*' >/dev/null
if ! grep -q "and $files matching files, totaling" "$work/report.json" ||
   ! grep -q '"exit_code": *0' "$work/report.json"; then
    echo "filescan bench: the totals do not show $files files" >&2
    exit 1
fi

echo "filescan: $files files in $bench_tree_dirs directories, listed with N at the first pause"
bench_compare 2.0 FILESCAN 'find -printf' \
    "$vpc" run --machine "$work/m" --keys 'N' --timeout 600 'C:\ORVALDOS\FILESCAN.EXE' '*C:\TREE' '+A*.*' \
    --vs find "$tree" -type f -printf '%s %T@ %p\n'
