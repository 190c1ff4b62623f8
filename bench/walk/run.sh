#!/bin/sh
# Benchmark: a find-first/find-next walk through the DOS services (name, attributes,
# size, date and time of every entry, every directory entered) against
# `find DIR -printf '%s %T@ %p\n'` on the same tree, at each size of SIZES (default
# 20,000 and 200,000 files): walk_bench's own 20,000-file tree as the root of a drive,
# the larger ones (bench_big_tree) as C:\BIG. Goals: the walk / find at most 0.9 in wall
# time and 1.5 in CPU time.
#
#   bench/walk/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

. "$(dirname "$0")/../lib.sh"
bench_name=walk
build=${1:-$(cd "$(dirname "$0")/../.." && pwd)/build-bench}
exe="$build/bin/walk_bench"
if [ ! -x "$exe" ]; then
    echo "walk bench: build walk_bench in $build first" >&2
    exit 1
fi

for size in $(bench_sizes); do
    name="walk-$(bench_size_name "$size")"
    if [ "$size" = "$bench_tree_files" ]; then
        "$exe" --files "$size" --name "$name"
    else
        bench_big_tree "$size"
        "$exe" --drive "$big_drive" --name "$name"
    fi
done
