# What the tmux scripts share, sourced after SESSION is set to the tmux session's name:
# a throw-away directory WORK and a private tmux server T, both gone when the script
# ends; pass and fail lines (FAILED becomes 1 at the first failure); the session's
# screen, and waiting for a text on it.
#
#   SESSION=boot
#   . "$(dirname "$0")/tmux_lib.sh"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvale-tmux-XXXXXX")
T="tmux -L orvale-$SESSION-$$ -f /dev/null"
FAILED=0
cleanup() {
    $T kill-server >/dev/null 2>&1
    chmod -R u+w "$WORK" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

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
