#!/bin/sh
# Drives `vpc boot` in a detached tmux session on a machine whose A: is a diskette image:
# DIR A: shows the image's files; Ctrl-F4 takes the diskette out (DIR A: is "Not ready")
# and puts it back (the files again); `vpc eject` and `vpc insert` from outside do the
# same while the machine runs, and `vpc insert` swaps in another image.
#
#   tmux_diskette.sh PATH-TO-VPC
#
# Uses a private tmux server and a throw-away machine; exits 0 when every check passes,
# 1 otherwise, 77 (skipped) without tmux or mtools.
set -u
VPC=$1
for tool in tmux mformat mcopy; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "tmux_diskette: $tool is not installed" >&2
        exit 77
    fi
done

SESSION=diskette
. "$(dirname "$0")/tmux_lib.sh"

# Two diskettes: FIRST.TXT on one, SECOND.TXT on the other.
for n in FIRST SECOND; do
    echo "$n" >"$WORK/$n.TXT"
    mformat -C -f 1440 -v "$n" -i "$WORK/$n.IMG" :: && mcopy -i "$WORK/$n.IMG" "$WORK/$n.TXT" :: ||
        { echo "tmux_diskette: cannot make $n.IMG"; exit 1; }
done
"$VPC" init "$WORK/m" --install 'C:\ORVALDOS' --drive "A=$WORK/FIRST.IMG,diskette" >/dev/null ||
    { echo "tmux_diskette: vpc init failed"; exit 1; }

$T new-session -d -s diskette -x 80 -y 25 "TERM=xterm '$VPC' boot --machine '$WORK/m'; echo VPC-EXIT=\$?; sleep 600"
$T set-option -t diskette status off >/dev/null
wait_for 'C:\>' || { fail "no prompt:"; screen; exit 1; }

dir_a() {
    $T send-keys -t diskette 'cls' Enter 'dir a:' Enter
}

# DIR A: meets "Not ready" after $1, answered with Fail; the prompt comes back.
expect_not_ready() {
    dir_a
    if wait_for 'Not ready reading drive A'; then
        pass "after $1 the drive is not ready"
        $T send-keys -t diskette f
    else
        fail "no 'Not ready' after $1:"; screen
    fi
    wait_for 'C:\>' || { fail "no prompt after Fail:"; screen; }
}

# --- 1. the image's files ------------------------------------------------------------
dir_a
wait_for 'FIRST    TXT' && pass "DIR A: shows the image's files" || { fail "no FIRST.TXT:"; screen; }

# --- 2. Ctrl-F4 takes the diskette out, and puts it back -----------------------------
$T send-keys -t diskette C-F4
sleep 0.3
expect_not_ready Ctrl-F4
$T send-keys -t diskette C-F4
sleep 0.3
dir_a
wait_for 'FIRST    TXT' && pass "a second Ctrl-F4 brings the files back" || { fail "no files after Ctrl-F4:"; screen; }

# --- 3. vpc eject and vpc insert from outside, while it runs -------------------------
"$VPC" eject --machine "$WORK/m" A: || fail "vpc eject failed"
expect_not_ready "vpc eject"
"$VPC" insert --machine "$WORK/m" A: "$WORK/SECOND.IMG" || fail "vpc insert failed"
dir_a
wait_for 'SECOND   TXT' && pass "vpc insert puts another image in" || { fail "no SECOND.TXT:"; screen; }
screen | grep -qF 'FIRST    TXT' && fail "the first diskette's files are still there"

$T send-keys -t diskette 'exit' Enter
wait_for 'VPC-EXIT=0' && pass "EXIT ends vpc with 0" || { fail "vpc did not end with 0:"; screen; }
exit $FAILED
