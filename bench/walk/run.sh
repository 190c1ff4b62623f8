#!/bin/sh
# Benchmark: a find-first/find-next walk of a generated 20,000-file tree through the DOS
# services (name, attributes, size, date and time of every entry, every directory
# entered) against `find DIR -printf '%s %T@ %p\n'` on the same tree.
# Goal: the walk / find at most 1.3.
#
#   bench/walk/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-bench}
exe="$build/bin/walk_bench"
if [ ! -x "$exe" ]; then
    echo "walk bench: build walk_bench in $build first" >&2
    exit 1
fi
exec "$exe" --files "${FILES:-20000}"
