#!/bin/bash
# Benchmark: extracting a large -lh5- archive with $TOBRIN$ (in a virtual PC, through
# vpc) against `lhasa x` on the same archive, on the same machine in the same run.
#
#   bench/extract/run.sh [RELEASE-BUILD-DIR]     (default: build-bench)
#
# Makes about 48 MB of files that compress to 20 MB or more (about 30 MB as made
# here), archives them with jlha (level-1 headers, -lh5-), checks that both extractors
# give the original bytes, then times the two in alternated pairs.
# Goal: $TOBRIN$ / lhasa at most 0.12.
set -euo pipefail

. "$(dirname "$0")/../lib.sh"
bench_start extract "${1:-}" '$TOBRIN$.EXE' extractor

for tool in jlha lhasa python3 cmp; do
  command -v "$tool" >/dev/null || { echo "extract: $tool is needed" >&2; exit 1; }
done
mkdir -p "$work/files" "$work/lhasa"

# Files of words drawn from a large random vocabulary, with random runs and bytes:
# compressible enough for -lh5-, varied enough for a big archive.
bench_make_words "$work/files" 20 8 6 40000 200 85 600 3000
(cd "$work/files" && jlha c1 "$work/ARCHIVE.LZH" DATA*.TXT >/dev/null 2>&1)
archive_size=$(stat -c %s "$work/ARCHIVE.LZH")
input_size=$(cat "$work/files"/* | wc -c)
if [ "$archive_size" -lt $((20 * 1024 * 1024)) ]; then
  echo "extract: the archive is only $archive_size bytes" >&2
  exit 1
fi

"$vpc" init "$work/machine" >/dev/null
cp "$work/ARCHIVE.LZH" "$work/machine/drive_c/ARCHIVE.LZH"
mkdir -p "$work/machine/drive_c/OUT"
cp "$build/dos/\$TOBRIN\$.EXE" "$work/machine/drive_c/\$TOBRIN\$.EXE"

tobrin=("$vpc" run --machine "$work/machine" --keys '' --stdout /dev/null --stderr /dev/null
        'C:\$TOBRIN$.EXE' '&X' 'C:\ARCHIVE.LZH' '@C:\OUT')
"${tobrin[@]}" >/dev/null
(cd "$work/lhasa" && lhasa xf "$work/ARCHIVE.LZH" >/dev/null 2>&1)
for f in "$work/files"/*; do
  name=$(basename "$f")
  cmp -s "$f" "$work/machine/drive_c/OUT/$name" || { echo "extract: \$TOBRIN\$ got $name wrong" >&2; exit 1; }
  cmp -s "$f" "$work/lhasa/$name" || cmp -s "$f" "$work/lhasa/${name,,}" || { echo "extract: lhasa got $name wrong" >&2; exit 1; }
done

echo "extract: $archive_size-byte -lh5- archive ($input_size bytes unpacked)"
# lhasa extracts into its working directory.
cd "$work/lhasa"
bench_compare 0.12 '$TOBRIN$' 'lhasa x' "${tobrin[@]}" --vs lhasa xf "$work/ARCHIVE.LZH"
