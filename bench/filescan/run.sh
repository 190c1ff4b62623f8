#!/bin/sh
# Benchmark: FILESCAN.EXE listing every file of a generated 20,000-file tree (220
# directories; N at the first page pause, so the rest goes by without pausing) against
# `find DIR -type f -printf '%s %p\n'` on the same tree. Reports the best of several
# runs of each and their ratio.
#
#   bench/filescan/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

. "$(dirname "$0")/../lib.sh"
bench_start filescan "${1:-}" FILESCAN.EXE filescan

"$vpc" init "$work/m" --install 'C:\ORVALDOS' >/dev/null

# 20 directories of 10 subdirectories of 100 files each, sizes 0 to 9,999 bytes.
tree="$work/m/drive_c/TREE"
bench_make_tree "$tree"
files=$(find "$tree" -type f | wc -l)

bench_best best_scan "$vpc" run --machine "$work/m" --keys 'N' --timeout 600 --report "$work/report.json" \
    'C:\ORVALDOS\FILESCAN.EXE' '*C:\TREE' '+A*.*'

# The run must have listed every file and ended normally.
if ! grep -q "and $files matching files, totaling" "$work/report.json" ||
   ! grep -q '"exit_code": *0' "$work/report.json"; then
    echo "filescan bench: the totals do not show $files files" >&2
    exit 1
fi

bench_best_reference best_find find "$tree" -type f -printf '%s %p\n'

ratio=$(bench_ratio "$best_scan" "$best_find")
echo "filescan: $files files in 220 directories, listed with N at the first pause: ${best_scan} us; find: ${best_find} us; ratio ${ratio}"
