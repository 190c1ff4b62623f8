# Shared part of the bench/*/run.sh scripts that time a program in a virtual PC against
# a host tool: the build and work directories, the generated file tree, the best-of-N
# timing and the ratio. A script sources it and then calls bench_start:
#
#   . "$(dirname "$0")/../lib.sh"
#   bench_start NAME BUILD_DIR PROGRAM.EXE "WHAT TO BUILD"
#
# Variables it sets: root, build, vpc, runs (RUNS, default 5) and work, a temporary
# directory removed when the script ends.

# Checks that vpc and the program are built in BUILD_DIR (default build-bench) and makes
# the work directory.
bench_start() {
    bench_name=$1
    root=$(cd "$(dirname "$0")/../.." && pwd)
    build=${2:-$root/build-bench}
    vpc="$build/bin/vpc"
    runs=${RUNS:-5}
    if [ ! -x "$vpc" ] || [ ! -x "$build/dos/$3" ]; then
        echo "$bench_name bench: build vpc and $4 in $build first" >&2
        exit 1
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT INT TERM
}

# Makes the same tree every time below DIR: 20 directories D00..D19 of 10
# subdirectories S00..S09 of 100 files F00000.DAT..F19999.DAT, 20,000 files in 220
# directories, of 0 to 9,999 blanks each.
bench_make_tree() {
    mkdir -p "$1"
    awk -v top="$1" 'BEGIN {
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
}

# bench_best VAR COMMAND [ARG...]: runs the command $runs times, its standard output
# thrown away, and sets VAR to the fastest run in microseconds.
bench_best() {
    bench_var=$1
    shift
    bench_fastest=""
    bench_i=0
    while [ $bench_i -lt "$runs" ]; do
        bench_t0=$(date +%s%N)
        "$@" >/dev/null
        bench_t1=$(date +%s%N)
        bench_t=$(( (bench_t1 - bench_t0) / 1000 ))
        if [ -z "$bench_fastest" ] || [ $bench_t -lt "$bench_fastest" ]; then bench_fastest=$bench_t; fi
        bench_i=$((bench_i + 1))
    done
    eval "$bench_var=\$bench_fastest"
}

# As bench_best, for the reference tool: at least 1, as the ratio divides by it.
bench_best_reference() {
    bench_best "$@"
    eval "[ \"\$$1\" -gt 0 ] || $1=1"
}

# The ratio of two times, with one decimal.
bench_ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'
}
