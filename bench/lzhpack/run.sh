#!/bin/bash
# Benchmark: the system's -lh5- compressor (lzhpack) against `lha a` (Debian's jlha)
# on the same files, on the same machine in the same run: time and archive size.
#
#   bench/lzhpack/run.sh [RELEASE-BUILD-DIR]     (default: build-bench; bench/run builds it)
#
# The files: every built DOS program (what the distribution diskette carries) and
# 6 MB of generated text with runs and random bytes. Both archives are checked with
# `lhasa t`, and lzhpack's is extracted by $TOBRIN$ and compared with the files.
# Reports the sizes and their ratio lzhpack / lha a (a row of bench/run's table,
# lzhpack-size; goal: 0.97 or less), then the times as bench_time measures them (RUNS
# pairs, default 3 here; the last line is the ratio of the times, lzhpack / lha a,
# goal 0.50 or less).
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
export RUNS=${RUNS:-3} WARMUP=${WARMUP:-1}
bench_start lzhpack "${1:-}" '$TOBRIN$.EXE' "lzhpack and the DOS programs"
for tool in lha lhasa python3; do
  command -v "$tool" >/dev/null || { echo "lzhpack bench: $tool is needed" >&2; exit 1; }
done
build=$(cd "$build" && pwd) timer=$(cd "$build" && pwd)/bin/bench_time
[ -x "$build/bin/lzhpack" ] || { echo "lzhpack bench: build lzhpack in $build first" >&2; exit 1; }

mkdir -p "$work/files"
cp "$build"/dos/*.EXE "$build"/dos/*.COM "$work/files/" 2>/dev/null || true
bench_make_words "$work/files" 16 3 2 5000 100 80 300 2000
input_size=$(cat "$work/files"/* | wc -c)
count=$(ls "$work/files" | wc -l)

(cd "$work/files" && "$build/bin/lzhpack" "$work/OURS.LZH" * && lha a "$work/LHA.LZH" * >/dev/null 2>&1)
lhasa t "$work/OURS.LZH" >/dev/null 2>&1 || { echo "lzhpack bench: lhasa finds faults in lzhpack's archive" >&2; exit 1; }
lhasa t "$work/LHA.LZH" >/dev/null 2>&1 || { echo "lzhpack bench: lhasa finds faults in lha's archive" >&2; exit 1; }
# Our own extractor reads it back to the same bytes.
"$build/bin/vpc" init "$work/machine" >/dev/null
cp "$work/OURS.LZH" "$work/machine/drive_c/OURS.LZH"
cp "$build/dos/\$TOBRIN\$.EXE" "$work/machine/drive_c/\$TOBRIN\$.EXE"
mkdir -p "$work/machine/drive_c/OUT"
"$build/bin/vpc" run --machine "$work/machine" --keys '' --stdout /dev/null --stderr /dev/null \
  'C:\$TOBRIN$.EXE' '&X' 'C:\OURS.LZH' '@C:\OUT' >/dev/null
for f in "$work/files"/*; do
  cmp -s "$f" "$work/machine/drive_c/OUT/$(basename "$f")" ||
    { echo "lzhpack bench: \$TOBRIN\$ does not give back $(basename "$f") from lzhpack's archive" >&2; exit 1; }
done
rm -rf "$work/machine"
our_size=$(stat -c %s "$work/OURS.LZH")
their_size=$(stat -c %s "$work/LHA.LZH")
size_ratio=$(awk -v a="$our_size" -v b="$their_size" 'BEGIN { printf "%.4f", a / b }')
echo "lzhpack: $count files, $input_size bytes: lzhpack $our_size bytes, lha a $their_size bytes"
echo "lzhpack-size: ratio $size_ratio (goal 0.97)"

# Each run writes a new archive (lha a adds to an existing one, so it is removed first).
cd "$work/files"
bench_compare 0.50 lzhpack 'lha a' \
  bash -c 'rm -f "$1" && exec "$2" "$1" *' _ "$work/OURS.LZH" "$build/bin/lzhpack" \
  --vs bash -c 'rm -f "$1" && exec lha a "$1" *' _ "$work/LHA.LZH"
