#!/bin/sh
# Benchmark: DIRSUM.EXE summarising a generated tree against `du -s --apparent-size -B1`
# on the same host directory, at each size of SIZES (default 20,000 and 200,000 files):
# the 20,000-file tree (420 directories) as the root of a drive of its own, the larger
# ones (bench_big_tree) as C:\BIG beside the installed programs. Checks that the file
# count and byte total of the report are those of the tree, then times the two in
# alternated pairs, wall and CPU time. Goals: DIRSUM / du at most 1.0 in wall time and
# 1.5 in CPU time.
#
#   bench/dirsum/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

. "$(dirname "$0")/../lib.sh"
bench_start dirsum "${1:-}" DIRSUM.EXE dirsum

# The byte count as DIRSUM prints it, with thousands separators.
grouped() { echo "$1" | awk '{ s = $1; out = ""; while (length(s) > 3) { out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) } print s out }'; }

for size in $(bench_sizes); do
    if [ "$size" = "$bench_tree_files" ]; then
        # The tree is the whole of drive D:, sizes 0 to 9,999 bytes.
        tree="$work/tree"
        bench_make_tree "$tree"
        machine="$work/m"
        "$vpc" init "$machine" --drive "D=$tree" --install 'C:\ORVALDOS' >/dev/null
        target='D:\' dirs=$bench_tree_dirs where="the root of a drive" line="Drive D: contains"
    else
        bench_big_machine "$size"
        tree="$big_drive/BIG" machine=$big_machine
        target='C:\BIG' dirs=$big_dirs where='C:\BIG beside the programs' line='C:\\\\BIG contains'
    fi
    files=$(find "$tree" -type f | wc -l)
    bytes=$(find "$tree" -type f -printf '%s\n' | awk '{ n += $1 } END { printf "%.0f", n }')

    # The run must have counted every file and byte and ended normally.
    "$vpc" run --machine "$machine" --keys '' --timeout 600 --report "$work/report.json" \
        'C:\ORVALDOS\DIRSUM.EXE' "$target" '$' >/dev/null
    if ! grep -q "$line $files files and has $dirs subdirectories" "$work/report.json" ||
       ! grep -q "for a total of $(grouped "$bytes") bytes" "$work/report.json" ||
       ! grep -q '"exit_code": *0' "$work/report.json"; then
        echo "dirsum bench: the report does not show $files files of $(grouped "$bytes") bytes" >&2
        exit 1
    fi

    name="dirsum-$(bench_size_name "$size")"
    echo "$name: $files files in $dirs directories ($(grouped "$bytes") bytes), $where"
    bench_name=$name CPU_GOAL=1.5 bench_compare 1.0 DIRSUM 'du -s --apparent-size' \
        "$vpc" run --machine "$machine" --keys '' --timeout 600 'C:\ORVALDOS\DIRSUM.EXE' "$target" '$' \
        --vs du -s --apparent-size -B1 "$tree"
done
