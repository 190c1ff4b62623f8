#!/bin/sh
# Drives `vpc demo` in a detached tmux session, the way a person at a terminal would:
# the prompt must appear in an 80 x 25 picture in grey on black, typed commands must
# run, a terminal that is too small must get a message, F12 must act as Ctrl-Break,
# and EXIT must give the terminal back as it was.
#
#   tmux_demo.sh [PATH-TO-VPC]        (default: build/bin/vpc)
#
# Uses a private tmux server and a throw-away demo machine; exits 0 when every check
# passes, 1 otherwise.
set -u
VPC=${1:-build/bin/vpc}
case $VPC in /*) ;; *) VPC=$(pwd)/$VPC ;; esac
if [ ! -x "$VPC" ]; then
    echo "tmux_demo: no vpc at $VPC (build first)" >&2
    exit 1
fi

SESSION=demo
. "$(dirname "$0")/tmux_lib.sh"

# One row (1-based) with its colour sequences; tmux starts each capture with the
# row's own colours.
row_colours() { $T capture-pane -p -e -t demo -S $(($1 - 1)) -E $(($1 - 1)); }

start_session() {   # width height
    $T new-session -d -s demo -x "$1" -y "$2" \
        "stty -g > '$WORK/stty.before'; ORVALE_DEMO='$WORK/demo' '$VPC' demo; echo VPC-EXIT=\$?; stty -g > '$WORK/stty.after'; sleep 600"
    $T set-option -t demo status off >/dev/null
    $T resize-window -t demo -x "$1" -y "$2" >/dev/null 2>&1
}

# --- 1. the prompt in an 80 x 25 picture --------------------------------------------
start_session 80 25
if wait_for 'C:\>'; then pass "the prompt appears"; else fail "no prompt:"; screen; fi
rows=$(screen | wc -l)
[ "$rows" -eq 25 ] && pass "25 rows" || fail "the picture has $rows rows"
row4=$(screen | sed -n 4p)
[ "$row4" = 'C:\>' ] && pass "row 4 is the prompt" || fail "row 4 is '$row4'"
cursor=$($T display-message -p -t demo '#{cursor_x},#{cursor_y}')
[ "$cursor" = "4,3" ] && pass "the cursor stands after the prompt" || fail "cursor at $cursor"
# Grey (37) on black (40): attribute 07h.
if row_colours 4 | grep -q '\[37m.*\[40m\|\[40m.*\[37m\|\[37;40m'; then
    pass "the prompt is grey on black"
else
    fail "prompt colours: $(row_colours 3 | od -c | head -3)"
fi

# --- 2. typed commands run ----------------------------------------------------------
$T send-keys -t demo 'cd work' Enter 'dir' Enter
if wait_for 'bytes free'; then pass "DIR ran"; else fail "DIR did not finish"; screen; fi
screen | grep -qF ' Directory of C:\WORK' && pass "in C:\\WORK" || fail "not in C:\\WORK"
screen | grep -q '^LETTER   DOC ' && pass "8.3 names listed" || fail "LETTER.DOC missing"
screen | grep -qF 'PRIVATE' && fail "the hidden file was listed" || pass "the hidden file is left out"
screen | grep -v '^$' | tail -1 | grep -qF 'C:\WORK>' && pass "the prompt shows the directory" || fail "no C:\\WORK> prompt"

# --- 3. F12 is Ctrl-Break: the line is cancelled, the interpreter stays --------------
$T send-keys -t demo 'junk'
wait_for 'C:\WORK>junk' || fail "typed text not shown"
$T send-keys -t demo F12
if wait_for 'C:\WORK>junk^C'; then pass "F12 cancels the line"; else fail "no ^C after F12"; screen; fi
$T send-keys -t demo 'ver' Enter
if wait_for 'MS-DOS Version 5.00'; then pass "typing goes on after the break"; else fail "VER did not run"; fi

# --- 4. EXIT gives the terminal back --------------------------------------------------
$T send-keys -t demo 'exit' Enter
if wait_for 'VPC-EXIT=0'; then pass "EXIT ends vpc with 0"; else fail "vpc did not end:"; screen; fi
sleep 0.3
[ "$($T display-message -p -t demo '#{alternate_on}')" = "0" ] && pass "back on the normal screen" ||
    fail "still on the alternate screen"
[ "$($T display-message -p -t demo '#{cursor_flag}')" = "1" ] && pass "the cursor is visible" ||
    fail "the cursor is hidden"
if [ -s "$WORK/stty.after" ] && cmp -s "$WORK/stty.before" "$WORK/stty.after"; then
    pass "the terminal modes are restored"
else
    fail "terminal modes differ after the session"
fi
screen | grep -qF 'C:\WORK>exit' && pass "the last screen stays in the scroll-back" ||
    fail "the final screen is not in the terminal"
$T kill-session -t demo

# --- 5. a small terminal gets a message, then the picture when it grows --------------
start_session 60 20
if wait_for 'needs 80 x 25'; then pass "a 60 x 20 terminal gets the message"; else fail "no message:"; screen; fi
$T resize-window -t demo -x 80 -y 25
if wait_for 'C:\>'; then pass "the prompt appears at 80 x 25"; else fail "no prompt after growing"; screen; fi
$T send-keys -t demo 'exit' Enter
wait_for 'VPC-EXIT=0' && pass "EXIT" || fail "vpc did not end"

exit $FAILED
