#!/bin/sh
# Benchmark: $VIEWER$ loading a 5 MB text file to its first screen and leaving with
# F10, against `wc -l` on the same file. Reports the best of several runs of each and
# their ratio.
#
#   bench/viewer/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

. "$(dirname "$0")/../lib.sh"
bench_start viewer "${1:-}" '$VIEWER$.EXE' 'the viewer'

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

bench_best best_viewer "$vpc" run --machine "$work/m" --keys '<F10>' --report "$work/report.json" \
    'C:\ORVALDOS\$VIEWER$.EXE' 'C:\BIG.TXT'

# The run must have reached the first screen with every line loaded.
if ! grep -q "of $lines" "$work/report.json"; then
    echo "viewer bench: the first screen does not show $lines lines" >&2
    exit 1
fi

count_lines() { wc -l < "$file"; }
bench_best_reference best_wc count_lines

ratio=$(bench_ratio "$best_viewer" "$best_wc")
echo "viewer: 5 MB, $lines lines, first screen and F10: ${best_viewer} us; wc -l: ${best_wc} us; ratio ${ratio}"
