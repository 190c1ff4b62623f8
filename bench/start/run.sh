#!/bin/sh
# Benchmark: the start-up of a run, `vpc run` of a trivial program (SYSINFO /T, one line
# of output), against /bin/true. Checks the program's line, then times the two in
# alternated pairs. Goal: vpc run / true at most 2.
#
#   bench/start/run.sh [BUILD_DIR]     (a Release build; default build-bench)
set -eu

. "$(dirname "$0")/../lib.sh"
bench_start start "${1:-}" SYSINFO.EXE sysinfo

"$vpc" init "$work/m" --install 'C:\ORVALDOS' >/dev/null

"$vpc" run --machine "$work/m" --keys '' --report "$work/report.json" 'C:\ORVALDOS\SYSINFO.EXE' /T >/dev/null
if ! grep -q '"exit_code": *0' "$work/report.json" || ! grep -q '"outcome": *"exited"' "$work/report.json"; then
    echo "start bench: SYSINFO /T did not end normally" >&2
    exit 1
fi

echo "start: vpc run of SYSINFO /T, headless"
bench_compare 2 'vpc run' true \
    "$vpc" run --machine "$work/m" --keys '' 'C:\ORVALDOS\SYSINFO.EXE' /T \
    --vs /bin/true
