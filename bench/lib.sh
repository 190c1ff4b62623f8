# Shared part of the bench/*/run.sh scripts that time a program in a virtual PC against
# a host tool: the build and work directories, the generated file tree and the timing.
# A script sources it and then calls bench_start:
#
#   . "$(dirname "$0")/../lib.sh"
#   bench_start NAME BUILD_DIR PROGRAM.EXE "WHAT TO BUILD"
#
# Variables it sets: root, build, vpc, timer (bench_time) and work, a temporary
# directory removed when the script ends. The timing is bench_time's: a warm-up, then
# RUNS pairs (default 11) in alternating order, each command timed on the monotonic
# clock of that one process; the script's last line is "NAME: ratio R (goal G)", R the
# median of the per-pair ratios.

# Checks that vpc, bench_time and the program are built in BUILD_DIR (default
# build-bench) and makes the work directory.
bench_start() {
    bench_name=$1
    root=$(cd "$(dirname "$0")/../.." && pwd)
    build=${2:-$root/build-bench}
    vpc="$build/bin/vpc"
    timer="$build/bin/bench_time"
    if [ ! -x "$vpc" ] || [ ! -x "$timer" ] || [ ! -x "$build/dos/$3" ]; then
        echo "$bench_name bench: build vpc, bench_time and $4 in $build first" >&2
        exit 1
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT INT TERM
}

# The generated tree's shape: 20 directories D00..D19 of 20 subdirectories S00..S19 of
# 50 files each, F00000.DAT..F19999.DAT: 20,000 files in 420 directories.
bench_tree_files=20000
bench_tree_dirs=420

# Makes the same tree every time below DIR, files of 0 to 9,999 blanks each.
bench_make_tree() {
    mkdir -p "$1"
    awk -v top="$1" 'BEGIN {
        srand(1994)
        for (d = 0; d < 20; d++)
            for (s = 0; s < 20; s++) {
                dir = sprintf("%s/D%02d/S%02d", top, d, s)
                system("mkdir -p " dir)
                for (f = 0; f < 50; f++) {
                    file = sprintf("%s/F%05d.DAT", dir, (d * 20 + s) * 50 + f)
                    printf "%*s", int(rand() * 10000), "" > file
                    close(file)
                }
            }
    }'
}

# bench_make_words DIR SEED FILES MEGABYTES VOCABULARY WORDS TEXT RANDOM RUN: FILES
# files DATA0.TXT.. of MEGABYTES each (at least) below DIR, the same for the same
# arguments, made of pieces: lines of WORDS words drawn from a random vocabulary of
# VOCABULARY words (TEXT in a hundred pieces), RANDOM random bytes (up to 95 in a
# hundred) and runs of one letter up to RUN long (the rest). Compressible for -lh5-, varied enough for large archives.
bench_make_words() {
    python3 - "$@" <<'PY'
import random, sys, os
top, seed, files, megabytes, vocabulary_size, words, text, random_bytes, run = sys.argv[1:10]
rng = random.Random(int(seed))
letters = "abcdefghijklmnopqrstuvwxyz"
vocabulary = ["".join(rng.choice(letters) for _ in range(rng.randint(2, 10))) for _ in range(int(vocabulary_size))]
text_share = int(text) / 100
for n in range(int(files)):
    parts, size = [], 0
    while size < int(megabytes) * 1024 * 1024:
        kind = rng.random()
        if kind < text_share:
            s = " ".join(rng.choice(vocabulary) for _ in range(int(words))) + "\r\n"
        elif kind < 0.95:
            s = bytes(rng.getrandbits(8) for _ in range(int(random_bytes))).decode("latin-1")
        else:
            s = rng.choice(letters) * rng.randint(10, int(run))
        parts.append(s)
        size += len(s)
    with open(os.path.join(top, "DATA%d.TXT" % n), "wb") as f:
        f.write("".join(parts).encode("latin-1"))
PY
}

# bench_compare GOAL LABEL-A LABEL-B COMMAND-A... --vs COMMAND-B...: times our command
# against the reference and prints the result, its last line "NAME: ratio R (goal G)".
bench_compare() {
    bench_goal=$1 bench_a=$2 bench_b=$3
    shift 3
    "$timer" "$bench_name" "$bench_goal" "$bench_a" "$bench_b" -- "$@"
}

# The large trees: TOP directories D000.. of 100 subdirectories S00..S99 of 40 files
# each, made once below the cache directory and kept there (bench_big_tree). Of 200,000
# files TOP is 50 (5,050 directories), of 1,000,000 it is 250 (25,250 directories).
# Every tenth file has a long host name (shown mangled, its short name kept with it);
# sizes are 0 to 9,999 bytes, the files sparse so that the tree takes inodes, not room.
bench_big_files_per_dir=40
bench_big_subdirs=100

# bench_big_tree FILES: makes (once) the tree of FILES files (a multiple of 4,000) as
# BIG in the directory $bench_cache/big-FILES, which serves as a drive's host directory,
# and sets big_drive to that directory, big_files and big_dirs to the tree's counts.
# The tree is made in a directory of its own and renamed into place when complete, so
# that a run broken off leaves no half tree to be taken for a whole one.
bench_big_tree() {
    big_files=$1
    big_top=$((big_files / (bench_big_subdirs * bench_big_files_per_dir)))
    big_dirs=$((big_top * (bench_big_subdirs + 1)))
    bench_cache=${BENCH_CACHE:-$build/bench-trees}
    big_drive="$bench_cache/big-$big_files"
    [ -d "$big_drive/BIG" ] && return 0
    mkdir -p "$big_drive"
    rm -rf "$big_drive/BIG.making"
    echo "$bench_name: making the $big_files-file tree (once) in $big_drive" >&2
    big_started=$(date +%s)
    python3 - "$big_drive/BIG.making" "$big_top" "$bench_big_subdirs" "$bench_big_files_per_dir" <<'PY'
import os, random, sys
top, tops, subdirs, per_dir = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
rng = random.Random(1994)
n = 0
for d in range(tops):
    for s in range(subdirs):
        here = os.path.join(top, "D%03d" % d, "S%02d" % s)
        os.makedirs(here)
        for f in range(per_dir):
            name = ("a long file name %07d.text" if n % 10 == 0 else "F%07d.DAT") % n
            fd = os.open(os.path.join(here, name), os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
            os.ftruncate(fd, rng.randrange(10000))
            os.close(fd)
            n += 1
PY
    mv "$big_drive/BIG.making" "$big_drive/BIG"
    echo "$bench_name: made the tree in $(( $(date +%s) - big_started )) s" >&2
}

# bench_big_machine FILES: the tree of bench_big_tree FILES as C:\BIG of a machine made
# in $work/m-FILES, the programs installed in C:\ORVALDOS beside it; sets big_machine.
bench_big_machine() {
    bench_big_tree "$1"
    big_machine="$work/m-$1"
    "$vpc" init "$big_machine" --drive "C=$big_drive" --install 'C:\ORVALDOS' >/dev/null
}

# bench_sizes: the tree sizes of the walks' benchmarks, SIZES or 20,000 and 200,000.
bench_sizes() { echo "${SIZES:-20000 200000}"; }

# The short form of a size in a benchmark's name: 20k, 200k, 1m.
bench_size_name() {
    case $1 in
        *000000) echo "$(($1 / 1000000))m" ;;
        *000) echo "$(($1 / 1000))k" ;;
        *) echo "$1" ;;
    esac
}
