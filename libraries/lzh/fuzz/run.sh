#!/bin/sh
# Builds a fuzz target with clang and runs it for a bounded time.
#   libraries/lzh/fuzz/run.sh [BUILD-DIR] [SECONDS] [TARGET]
# TARGET is extractor_fuzz (the header reader and the decoder, the default; its corpus is
# seeded with the hand-made fixture archives) or lzh_roundtrip_fuzz (the compressor's
# round trip through the decoder, seeded with the same files as plain input).
# Exits non-zero on a finding.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../build-fuzz}
seconds=${2:-60}
target=${3:-extractor_fuzz}

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j8 --target "$target"

corpus=$build/corpus-$target
mkdir -p "$corpus"
cp "$here"/../tests/fixtures/*.LZH "$corpus"/

cd "$build"
"./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 "$corpus"
