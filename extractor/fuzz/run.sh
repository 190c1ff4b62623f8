#!/bin/sh
# Builds the fuzz target with clang and runs it for a bounded time.
#   extractor/fuzz/run.sh [BUILD-DIR] [SECONDS]
# Seeds the corpus with the hand-made fixture archives. Exits non-zero on a finding.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-fuzz}
seconds=${2:-60}

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target tobrin_fuzz

corpus=$build/corpus
mkdir -p "$corpus"
cp "$here"/../tests/fixtures/*.LZH "$corpus"/

cd "$build"
./tobrin_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 "$corpus"
