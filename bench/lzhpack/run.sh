#!/bin/bash
# Benchmark: the system's -lh5- compressor (lzhpack) against `lha a` (Debian's jlha)
# on the same files, on the same machine in the same run: time and archive size.
#
#   bench/lzhpack/run.sh [RELEASE-BUILD-DIR]     (default: build-bench)
#
# The files: every built DOS program (what the distribution diskette carries) and
# about 6 MB of generated text and binary data. Both archives are checked with
# `lhasa t`; the best of three timings of each tool is reported with the ratios
# lzhpack / lha (time, and size: the goal is 1.03 or less).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build-bench}" 2>/dev/null && pwd || echo "${1:-$root/build-bench}")

for tool in lha lhasa python3; do
  command -v "$tool" >/dev/null || { echo "lzhpack: $tool is needed" >&2; exit 1; }
done
if [ ! -x "$build/bin/lzhpack" ] || [ ! -d "$build/dos" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVALE_TESTS=OFF >/dev/null
  cmake --build "$build" -j8 >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files"
cp "$build"/dos/*.EXE "$build"/dos/*.COM "$work/files/" 2>/dev/null || true
python3 - "$work/files" <<'PY'
import random, sys, os
rng = random.Random(16)
letters = "abcdefghijklmnopqrstuvwxyz"
vocabulary = ["".join(rng.choice(letters) for _ in range(rng.randint(2, 10))) for _ in range(5000)]
for n in range(3):
    parts, size = [], 0
    while size < 2 * 1024 * 1024:
        kind = rng.random()
        if kind < 0.8:
            s = " ".join(rng.choice(vocabulary) for _ in range(100)) + "\r\n"
        elif kind < 0.95:
            s = bytes(rng.getrandbits(8) for _ in range(300)).decode("latin-1")
        else:
            s = rng.choice(letters) * rng.randint(10, 2000)
        parts.append(s)
        size += len(s)
    with open(os.path.join(sys.argv[1], "DATA%d.TXT" % n), "wb") as f:
        f.write("".join(parts).encode("latin-1"))
PY
input_size=$(cat "$work/files"/* | wc -c)
count=$(ls "$work/files" | wc -l)

seconds() { local start end; start=$(date +%s.%N); "$@"; end=$(date +%s.%N); python3 -c "print($end - $start)"; }
best() { printf '%s\n' "$@" | sort -g | head -1; }

run_ours() { rm -f "$work/OURS.LZH"; (cd "$work/files" && "$build/bin/lzhpack" "$work/OURS.LZH" *); }
run_lha() { rm -f "$work/LHA.LZH"; (cd "$work/files" && lha a "$work/LHA.LZH" * >/dev/null 2>&1); }

ours_times=() lha_times=()
for _ in 1 2 3; do
  ours_times+=("$(seconds run_ours)")
  lha_times+=("$(seconds run_lha)")
done
lhasa t "$work/OURS.LZH" >/dev/null 2>&1 || { echo "lzhpack: lhasa finds faults in lzhpack's archive" >&2; exit 1; }
lhasa t "$work/LHA.LZH" >/dev/null 2>&1 || { echo "lzhpack: lhasa finds faults in lha's archive" >&2; exit 1; }

o=$(best "${ours_times[@]}")
l=$(best "${lha_times[@]}")
os=$(stat -c %s "$work/OURS.LZH")
ls_=$(stat -c %s "$work/LHA.LZH")
printf 'lzhpack: %d files, %d bytes: lzhpack %.3f s, %d bytes; lha a %.3f s, %d bytes\n' \
  "$count" "$input_size" "$o" "$os" "$l" "$ls_"
printf 'lzhpack: time ratio %.2f, size ratio %.4f (lzhpack / lha a, size goal <= 1.03)\n' \
  "$(python3 -c "print($o / $l)")" "$(python3 -c "print($os / $ls_)")"
