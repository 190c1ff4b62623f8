#!/bin/sh
# Benchmark: DIRSUM.EXE summarising the root of a drive that holds a generated
# 20,000-file tree (20 directories of 10 subdirectories of 100 files) against
# `du -s --apparent-size -B1` on the same host directory. Checks that the file count
# and byte total of the report are those of the tree, and reports the best of several
# runs of each and their ratio (DIRSUM / du).
#
#   bench/dirsum/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}
vpc="$build/bin/vpc"
runs=${RUNS:-5}

if [ ! -x "$vpc" ] || [ ! -x "$build/dos/DIRSUM.EXE" ]; then
    echo "dirsum bench: build vpc and dirsum in $build first" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The tree is the whole of drive D:, sizes 0 to 9,999 bytes.
tree="$work/tree"
mkdir -p "$tree"
awk -v top="$tree" 'BEGIN {
    srand(1994)
    for (d = 0; d < 20; d++)
        for (s = 0; s < 10; s++) {
            dir = sprintf("%s/D%02d/S%02d", top, d, s)
            system("mkdir -p " dir)
            for (f = 0; f < 100; f++) {
                file = sprintf("%s/F%05d.DAT", dir, (d * 10 + s) * 100 + f)
                printf "%*s", int(rand() * 10000), "" > file
                close(file)
            }
        }
}'
files=$(find "$tree" -type f | wc -l)
bytes=$(find "$tree" -type f -printf '%s\n' | awk '{ n += $1 } END { printf "%d", n }')
grouped=$(echo "$bytes" | awk '{ s = $1; out = ""; while (length(s) > 3) { out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) } print s out }')

"$vpc" init "$work/m" --drive "D=$tree" --install 'C:\ORVALDOS' >/dev/null

now_ns() { date +%s%N; }

best_sum=""
i=0
while [ $i -lt "$runs" ]; do
    start=$(now_ns)
    "$vpc" run --machine "$work/m" --keys '' --timeout 600 --report "$work/report.json" \
        'C:\ORVALDOS\DIRSUM.EXE' 'D:\' '$' >/dev/null
    end=$(now_ns)
    t=$(( (end - start) / 1000 ))
    if [ -z "$best_sum" ] || [ $t -lt "$best_sum" ]; then best_sum=$t; fi
    i=$((i + 1))
done

# The run must have counted every file and byte and ended normally.
if ! grep -q "Drive D: contains $files files and has 220 subdirectories" "$work/report.json" ||
   ! grep -q "for a total of $grouped bytes" "$work/report.json" ||
   ! grep -q '"exit_code": *0' "$work/report.json"; then
    echo "dirsum bench: the report does not show $files files of $grouped bytes" >&2
    exit 1
fi

best_du=""
i=0
while [ $i -lt "$runs" ]; do
    start=$(now_ns)
    du -s --apparent-size -B1 "$tree" >/dev/null
    end=$(now_ns)
    t=$(( (end - start) / 1000 ))
    if [ -z "$best_du" ] || [ $t -lt "$best_du" ]; then best_du=$t; fi
    i=$((i + 1))
done
[ "$best_du" -gt 0 ] || best_du=1

ratio=$(awk -v a="$best_sum" -v b="$best_du" 'BEGIN { printf "%.1f", a / b }')
echo "dirsum: $files files in 220 directories ($grouped bytes), root of a drive: ${best_sum} us; du -s --apparent-size: ${best_du} us; ratio ${ratio}"
