#!/bin/sh
# Benchmark: FILESCAN.EXE listing every file of a generated 20,000-file tree (220
# directories; N at the first page pause, so the rest goes by without pausing) against
# `find DIR -type f -printf '%s %p\n'` on the same tree. Reports the best of several
# runs of each and their ratio.
#
#   bench/filescan/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}
vpc="$build/bin/vpc"
runs=${RUNS:-5}

if [ ! -x "$vpc" ] || [ ! -x "$build/dos/FILESCAN.EXE" ]; then
    echo "filescan bench: build vpc and filescan in $build first" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

"$vpc" init "$work/m" --install 'C:\ORVALDOS' >/dev/null

# 20 directories of 10 subdirectories of 100 files each, sizes 0 to 9,999 bytes.
tree="$work/m/drive_c/TREE"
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

now_ns() { date +%s%N; }

best_scan=""
i=0
while [ $i -lt "$runs" ]; do
    start=$(now_ns)
    "$vpc" run --machine "$work/m" --keys 'N' --timeout 600 --report "$work/report.json" \
        'C:\ORVALDOS\FILESCAN.EXE' '*C:\TREE' '+A*.*' >/dev/null
    end=$(now_ns)
    t=$(( (end - start) / 1000 ))
    if [ -z "$best_scan" ] || [ $t -lt "$best_scan" ]; then best_scan=$t; fi
    i=$((i + 1))
done

# The run must have listed every file and ended normally.
if ! grep -q "and $files matching files, totaling" "$work/report.json" ||
   ! grep -q '"exit_code": *0' "$work/report.json"; then
    echo "filescan bench: the totals do not show $files files" >&2
    exit 1
fi

best_find=""
i=0
while [ $i -lt "$runs" ]; do
    start=$(now_ns)
    find "$tree" -type f -printf '%s %p\n' >/dev/null
    end=$(now_ns)
    t=$(( (end - start) / 1000 ))
    if [ -z "$best_find" ] || [ $t -lt "$best_find" ]; then best_find=$t; fi
    i=$((i + 1))
done
[ "$best_find" -gt 0 ] || best_find=1

ratio=$(awk -v a="$best_scan" -v b="$best_find" 'BEGIN { printf "%.1f", a / b }')
echo "filescan: $files files in 220 directories, listed with N at the first pause: ${best_scan} us; find: ${best_find} us; ratio ${ratio}"
