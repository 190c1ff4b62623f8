#!/bin/sh
# Benchmark: $VIEWER$ loading a 5 MB text file to its first screen and leaving with
# F10, against `wc -l` on the same file. Reports the best of several runs of each and
# their ratio.
#
#   bench/viewer/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}
vpc="$build/bin/vpc"
runs=${RUNS:-5}

if [ ! -x "$vpc" ] || [ ! -x "$build/dos/\$VIEWER\$.EXE" ]; then
    echo "viewer bench: build vpc and the viewer in $build first" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

"$vpc" init "$work/m" --install 'C:\ORVALDOS' >/dev/null

# About 5 MB of CR LF text in lines of 0 to 150 characters, the same every time.
file="$work/m/drive_c/BIG.TXT"
awk 'BEGIN {
    srand(1994); size = 0; n = 0
    while (size < 5 * 1024 * 1024) {
        len = int(rand() * 151); line = sprintf("%06d ", ++n)
        while (length(line) < len) line = line "lorem ipsum dolor sit amet "
        line = substr(line, 1, len)
        printf "%s\r\n", line; size += len + 2
    }
}' > "$file"
lines=$(wc -l < "$file")

now_ns() { date +%s%N; }

best_viewer=""
i=0
while [ $i -lt "$runs" ]; do
    start=$(now_ns)
    "$vpc" run --machine "$work/m" --keys '<F10>' --report "$work/report.json" \
        'C:\ORVALDOS\$VIEWER$.EXE' 'C:\BIG.TXT' >/dev/null
    end=$(now_ns)
    t=$(( (end - start) / 1000 ))
    if [ -z "$best_viewer" ] || [ $t -lt "$best_viewer" ]; then best_viewer=$t; fi
    i=$((i + 1))
done

# The run must have reached the first screen with every line loaded.
if ! grep -q "of $lines" "$work/report.json"; then
    echo "viewer bench: the first screen does not show $lines lines" >&2
    exit 1
fi

best_wc=""
i=0
while [ $i -lt "$runs" ]; do
    start=$(now_ns)
    wc -l < "$file" >/dev/null
    end=$(now_ns)
    t=$(( (end - start) / 1000 ))
    if [ -z "$best_wc" ] || [ $t -lt "$best_wc" ]; then best_wc=$t; fi
    i=$((i + 1))
done
[ "$best_wc" -gt 0 ] || best_wc=1

ratio=$(awk -v a="$best_viewer" -v b="$best_wc" 'BEGIN { printf "%.1f", a / b }')
echo "viewer: 5 MB, $lines lines, first screen and F10: ${best_viewer} us; wc -l: ${best_wc} us; ratio ${ratio}"
