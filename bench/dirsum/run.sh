#!/bin/sh
# Benchmark: DIRSUM.EXE summarising the root of a drive that holds a generated
# 20,000-file tree (20 directories of 10 subdirectories of 100 files) against
# `du -s --apparent-size -B1` on the same host directory. Checks that the file count
# and byte total of the report are those of the tree, and reports the best of several
# runs of each and their ratio (DIRSUM / du).
#
#   bench/dirsum/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

. "$(dirname "$0")/../lib.sh"
bench_start dirsum "${1:-}" DIRSUM.EXE dirsum

# The tree is the whole of drive D:, sizes 0 to 9,999 bytes.
tree="$work/tree"
bench_make_tree "$tree"
files=$(find "$tree" -type f | wc -l)
bytes=$(find "$tree" -type f -printf '%s\n' | awk '{ n += $1 } END { printf "%d", n }')
grouped=$(echo "$bytes" | awk '{ s = $1; out = ""; while (length(s) > 3) { out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) } print s out }')

"$vpc" init "$work/m" --drive "D=$tree" --install 'C:\ORVALDOS' >/dev/null

bench_best best_sum "$vpc" run --machine "$work/m" --keys '' --timeout 600 --report "$work/report.json" \
    'C:\ORVALDOS\DIRSUM.EXE' 'D:\' '$'

# The run must have counted every file and byte and ended normally.
if ! grep -q "Drive D: contains $files files and has 220 subdirectories" "$work/report.json" ||
   ! grep -q "for a total of $grouped bytes" "$work/report.json" ||
   ! grep -q '"exit_code": *0' "$work/report.json"; then
    echo "dirsum bench: the report does not show $files files of $grouped bytes" >&2
    exit 1
fi

bench_best_reference best_du du -s --apparent-size -B1 "$tree"

ratio=$(bench_ratio "$best_sum" "$best_du")
echo "dirsum: $files files in 220 directories ($grouped bytes), root of a drive: ${best_sum} us; du -s --apparent-size: ${best_du} us; ratio ${ratio}"
