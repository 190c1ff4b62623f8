#!/bin/sh
# Benchmark: DIRSUM.EXE summarising the root of a drive that holds the generated
# 20,000-file tree (420 directories) against `du -s --apparent-size -B1` on the same host
# directory. Checks that the file count and byte total of the report are those of the
# tree, then times the two in alternated pairs. Goal: DIRSUM / du at most 1.5.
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

# The run must have counted every file and byte and ended normally.
"$vpc" run --machine "$work/m" --keys '' --timeout 600 --report "$work/report.json" \
    'C:\ORVALDOS\DIRSUM.EXE' 'D:\' '$' >/dev/null
if ! grep -q "Drive D: contains $files files and has $bench_tree_dirs subdirectories" "$work/report.json" ||
   ! grep -q "for a total of $grouped bytes" "$work/report.json" ||
   ! grep -q '"exit_code": *0' "$work/report.json"; then
    echo "dirsum bench: the report does not show $files files of $grouped bytes" >&2
    exit 1
fi

echo "dirsum: $files files in $bench_tree_dirs directories ($grouped bytes), the root of a drive"
bench_compare 1.5 DIRSUM 'du -s --apparent-size' \
    "$vpc" run --machine "$work/m" --keys '' --timeout 600 'C:\ORVALDOS\DIRSUM.EXE' 'D:\' '$' \
    --vs du -s --apparent-size -B1 "$tree"
