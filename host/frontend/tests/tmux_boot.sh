#!/bin/sh
# Drives `vpc boot` in a detached tmux session: a terminal too small gets a message in
# readable colours; a program the host kills at the prompt ends alone, the screen says so and the prompt comes back; so it does when the host
# kills the command interpreter itself; EXIT then ends vpc with 0 and no process of the
# machine is left.
#
#   tmux_boot.sh PATH-TO-VPC PATH-TO-TESTPROG
#
# Uses a private tmux server and a throw-away machine; exits 0 when every check
# passes, 1 otherwise.
set -u
VPC=$1
TESTPROG=$2

SESSION=boot
. "$(dirname "$0")/tmux_lib.sh"

"$VPC" init "$WORK/m" --install 'C:\ORVALDOS' >/dev/null || { echo "tmux_boot: vpc init failed"; exit 1; }
cp "$TESTPROG" "$WORK/m/drive_c/TESTPROG.EXE"

# --- 0. a terminal too small: a message that can be read -----------------------------
$T new-session -d -s boot -x 60 -y 20 "'$VPC' boot --machine '$WORK/m'; echo VPC-EXIT=\$?; sleep 600"
$T set-option -t boot status off >/dev/null
$T resize-window -t boot -x 60 -y 20 >/dev/null 2>&1
if wait_for 'needs 80 x 25'; then
    # Light grey (37) on black (40), never black (30) on black.
    first=$($T capture-pane -p -e -t boot -S 0 -E 0)
    if printf '%s' "$first" | grep -q '\[37m\|\[37;40m' && ! printf '%s' "$first" | grep -q '\[30m\|\[30;'; then
        pass "the message is grey on black"
    else
        fail "message colours: $(printf '%s' "$first" | od -c | head -2)"
    fi
else
    fail "no message in a small terminal:"; screen
fi
$T resize-window -t boot -x 80 -y 25 >/dev/null 2>&1
wait_for 'C:\>' && pass "the prompt appears" || { fail "no prompt:"; screen; }

# --- 1. a program killed at the prompt ends alone ------------------------------------
$T send-keys -t boot 'testprog loop' Enter
if pid=$(wait_pid "$WORK/m" 'C:\TESTPROG.EXE'); then
    kill -9 "$pid"
    if wait_for 'C:\TESTPROG.EXE was ended by the host (signal 9)'; then
        pass "the screen says the program was ended"
    else
        fail "no message:"; screen
    fi
    $T send-keys -t boot 'ver' Enter
    wait_for 'MS-DOS Version' && pass "the prompt came back" || { fail "no prompt after the kill:"; screen; }
else
    fail "TESTPROG did not start:"; screen
fi
screen | grep -qF 'VPC-EXIT=' && fail "vpc boot ended: $(screen | grep VPC-EXIT)"

# --- 2. the command interpreter killed: a new prompt ---------------------------------
if pid=$(wait_pid "$WORK/m" 'C:\COMMAND.COM'); then
    kill -TERM "$pid"
    wait_for 'C:\COMMAND.COM was ended by the host (signal 15)' && pass "the interpreter's end is shown" ||
        { fail "no message for the interpreter:"; screen; }
    $T send-keys -t boot 'cls' Enter 'ver' Enter
    wait_for 'MS-DOS Version' && pass "a new prompt takes commands" || { fail "no new prompt:"; screen; }
else
    fail "no command interpreter found"
fi

# --- 3. EXIT ends vpc with 0 and leaves nothing behind -------------------------------
$T send-keys -t boot 'exit' Enter
wait_for 'VPC-EXIT=0' && pass "EXIT ends vpc with 0" || { fail "vpc did not end with 0:"; screen; }
sleep 0.3
left=$(machine_processes "$WORK/m")
[ -z "$left" ] && pass "no process of the machine is left" || { fail "processes left:$left"; kill -9 $left; }

exit $FAILED
