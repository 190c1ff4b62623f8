# What the tmux scripts share, sourced after SESSION is set to the tmux session's name:
# a throw-away directory WORK and a private tmux server T, both gone when the script
# ends; pass and fail lines (FAILED becomes 1 at the first failure); the session's
# screen, and waiting for a text on it; the host processes of a machine. Without tmux
# the script says so and exits 1.
#
#   SESSION=boot
#   . "$(dirname "$0")/tmux_lib.sh"

if ! command -v tmux >/dev/null 2>&1; then
    echo "$(basename "$0"): tmux is not installed" >&2
    exit 1
fi
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvale-tmux-XXXXXX")
T="tmux -L orvale-$SESSION-$$ -f /dev/null"
FAILED=0
cleanup() {
    $T kill-server >/dev/null 2>&1
    chmod -R u+w "$WORK" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
# A session that only waits keeps the private server alive while a script ends its own
# session and starts the next: otherwise the server exits with the last session, and a
# new session asked for while it is still going away fails with "server exited
# unexpectedly" (seen on a loaded machine).
$T new-session -d -s hold 'sleep 3600' || {
    echo "$(basename "$0"): cannot start tmux" >&2
    exit 1
}

fail() {
    echo "FAIL: $*"
    FAILED=1
}
pass() { echo "ok:   $*"; }

screen() { $T capture-pane -p -t "$SESSION"; }

# Waits up to 10 s for a text on the screen.
wait_for() {
    i=0
    while [ $i -lt 100 ]; do
        if screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# The pid of the running DOS program of machine DIR with this command line (argv[0] is
# its DOS path): dos_pid DIR COMMAND-LINE.
dos_pid() {
    for p in /proc/[0-9]*; do
        [ "$(tr '\0' '\n' 2>/dev/null < "$p/environ" | grep -xF "VPC_MACHINE=$1")" ] || continue
        [ "$(tr '\0' ' ' 2>/dev/null < "$p/cmdline")" = "$2 " ] || continue
        grep -q '^State:.*Z' "$p/status" 2>/dev/null && continue
        echo "${p#/proc/}"
        return 0
    done
    return 1
}

# Waits up to 10 s for that program: wait_pid DIR COMMAND-LINE.
wait_pid() {
    i=0
    while [ $i -lt 100 ]; do
        pid=$(dos_pid "$1" "$2") && { echo "$pid"; return 0; }
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# The pids of every process that still runs for machine DIR (a DOS program, vpc, its
# keeper), blank-separated: machine_processes DIR.
machine_processes() {
    left=""
    for p in /proc/[0-9]*; do
        grep -q '^State:.*Z' "$p/status" 2>/dev/null && continue
        if tr '\0' '\n' 2>/dev/null < "$p/environ" | grep -qxF "VPC_MACHINE=$1" ||
            tr '\0' '\n' 2>/dev/null < "$p/cmdline" | grep -qxF "$1"; then
            left="$left ${p#/proc/}"
        fi
    done
    echo "$left"
}
