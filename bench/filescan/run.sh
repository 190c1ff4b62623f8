#!/bin/sh
# Benchmark: FILESCAN.EXE listing every file of a generated tree (N at the first page
# pause, so the rest goes by without pausing) against
# `find DIR -type f -printf '%s %T@ %p\n'` on the same tree, at each size of SIZES
# (default 20,000 and 200,000 files): the 20,000-file tree (420 directories) as C:\TREE,
# the larger ones (bench_big_tree) as C:\BIG, beside the installed programs. Checks the
# totals, then times the two in alternated pairs, wall and CPU time. Goals: FILESCAN /
# find at most 1.0 in wall time and 1.5 in CPU time.
#
#   bench/filescan/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

. "$(dirname "$0")/../lib.sh"
bench_start filescan "${1:-}" FILESCAN.EXE filescan

for size in $(bench_sizes); do
    if [ "$size" = "$bench_tree_files" ]; then
        machine="$work/m"
        "$vpc" init "$machine" --install 'C:\ORVALDOS' >/dev/null
        # Sizes 0 to 9,999 bytes.
        tree="$machine/drive_c/TREE"
        bench_make_tree "$tree"
        target='*C:\TREE' dirs=$bench_tree_dirs
    else
        bench_big_machine "$size"
        tree="$big_drive/BIG" machine=$big_machine target='*C:\BIG' dirs=$big_dirs
    fi
    files=$(find "$tree" -type f | wc -l)

    # The run must have listed every file and ended normally.
    "$vpc" run --machine "$machine" --keys 'N' --timeout 600 --report "$work/report.json" \
        'C:\ORVALDOS\FILESCAN.EXE' "$target" '+A*.*' >/dev/null
    if ! grep -q "and $files matching files, totaling" "$work/report.json" ||
       ! grep -q '"exit_code": *0' "$work/report.json"; then
        echo "filescan bench: the totals do not show $files files" >&2
        exit 1
    fi

    name="filescan-$(bench_size_name "$size")"
    echo "$name: $files files in $dirs directories, ${target#\*}, listed with N at the first pause"
    bench_name=$name CPU_GOAL=1.5 bench_compare 1.0 FILESCAN 'find -printf' \
        "$vpc" run --machine "$machine" --keys 'N' --timeout 600 'C:\ORVALDOS\FILESCAN.EXE' "$target" '+A*.*' \
        --vs find "$tree" -type f -printf '%s %T@ %p\n'
done
