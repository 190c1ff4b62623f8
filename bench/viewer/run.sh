#!/bin/sh
# Benchmark: $VIEWER$ loading a 5 MB text file to its first screen and leaving with
# Esc, against `wc -l` on the same file. Checks the line count of the first screen and
# the viewer's peak memory (at most the file's size plus 6 MB), then times the two in
# alternated pairs. Goal: $VIEWER$ / wc -l at most 2.
#
#   bench/viewer/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

. "$(dirname "$0")/../lib.sh"
bench_start viewer "${1:-}" '$VIEWER$.EXE' 'the viewer'

"$vpc" init "$work/m" --install 'C:\ORVALDOS' >/dev/null

# About 5 MB of CR LF text in lines of 0 to 150 characters, the same every time; every
# 50th line holds a tab.
file="$work/m/drive_c/BIG.TXT"
awk 'BEGIN {
    srand(1994); size = 0; n = 0
    while (size < 5 * 1024 * 1024) {
        len = int(rand() * 151); line = sprintf("%06d ", ++n)
        while (length(line) < len) line = line "lorem ipsum dolor sit amet "
        line = substr(line, 1, len)
        if (n % 50 == 0 && len > 7) line = substr(line, 1, 6) "\t" substr(line, 8, 136)
        printf "%s\r\n", line; size += len + 2
    }
}' > "$file"
lines=$(wc -l < "$file")
size=$(stat -c %s "$file")

# The run must have reached the first screen with every line loaded. The peak is that
# of the largest process of the run (GNU time's %M, in kilobytes).
peak_file="$work/peak"
measure=""
[ -x /usr/bin/time ] && measure="/usr/bin/time -o $peak_file -f %M"
$measure "$vpc" run --machine "$work/m" --keys '<Esc>' --report "$work/report.json" \
    'C:\ORVALDOS\$VIEWER$.EXE' 'C:\BIG.TXT' >/dev/null
if ! grep -q "of $lines" "$work/report.json"; then
    echo "viewer bench: the first screen does not show $lines lines" >&2
    exit 1
fi
if [ -s "$peak_file" ]; then
    peak_kb=$(tail -n 1 "$peak_file")
    limit_kb=$(( size / 1024 + 6 * 1024 ))
    echo "viewer: peak memory $peak_kb KB for a $((size / 1024)) KB file (at most $limit_kb KB)"
    if [ "$peak_kb" -gt "$limit_kb" ]; then
        echo "viewer bench: the peak memory is over the file's size plus 6 MB" >&2
        exit 1
    fi
fi

echo "viewer: $size bytes, $lines lines, to the first screen and Esc"
bench_compare 2 '$VIEWER$' 'wc -l' \
    "$vpc" run --machine "$work/m" --keys '<Esc>' 'C:\ORVALDOS\$VIEWER$.EXE' 'C:\BIG.TXT' \
    --vs wc -l "$file"
