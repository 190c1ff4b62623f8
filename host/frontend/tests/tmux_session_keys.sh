#!/bin/sh
# Drives `vpc boot` in a detached tmux session for the front end's own keys: the
# greeting names them on the terminal's title and on the row below the PC screen;
# Ctrl-F5 saves the screen as screenshots/screen-001.png of the machine (the picture
# `vpc screenshot` draws of the same screen) and says so there, never on the PC screen;
# Ctrl-F9 ends a session whose program reads no keys (Ctrl-Break does not stop it):
# vpc exits with 125, no process of the machine is left, the terminal is as before, and
# the machine boots again; it does so in a terminal too small for the screen too, and
# ends a `vpc run` in the terminal likewise.
#
#   tmux_session_keys.sh PATH-TO-VPC PATH-TO-TESTPROG
#
# Uses a private tmux server and a throw-away machine; exits 0 when every check
# passes, 1 otherwise.
set -u
VPC=$1
TESTPROG=$2

SESSION=keys
. "$(dirname "$0")/tmux_lib.sh"
M=$WORK/m

"$VPC" init "$M" --install 'C:\ORVALDOS' >/dev/null || { echo "tmux_session_keys: vpc init failed"; exit 1; }
cp "$TESTPROG" "$M/drive_c/TESTPROG.EXE"

title() { $T display-message -p -t keys '#{pane_title}'; }
status_row() { screen | sed -n 26p; }
# Waits up to 10 s for a text in the terminal's title.
wait_for_title() {
    i=0
    while [ $i -lt 100 ]; do
        title | grep -qF -- "$1" && return 0
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

boot() {
    $T new-session -d -s keys -x 80 -y 26 \
        "stty -g > '$WORK/stty.before'; '$VPC' boot --machine '$M'; echo VPC-EXIT=\$?; stty -g > '$WORK/stty.after'; sleep 600"
    $T set-option -t keys status off >/dev/null
    $T resize-window -t keys -x 80 -y 26 >/dev/null 2>&1
}

# --- 1. the greeting names the keys --------------------------------------------------
boot
wait_for 'C:\>' && pass "the prompt appears" || { fail "no prompt:"; screen; }
greeting='Orvale DOS: Ctrl-F9 ends the session, Ctrl-F5 screenshot, Ctrl-F4 eject/insert'
wait_for_title "$greeting" && pass "the title names the keys" || fail "title: '$(title)'"
[ "$(status_row)" = "$greeting" ] && pass "so does the row below the screen" || fail "row 26: '$(status_row)'"

# --- 2. Ctrl-F5 saves the screen -----------------------------------------------------
$T send-keys -t keys 'ver' Enter
wait_for 'MS-DOS Version' || fail "VER did not run"
before=$(screen | head -25)
$T send-keys -t keys C-F5
shot=$M/screenshots/screen-001.png
if wait_for "Screenshot saved as $shot"; then
    pass "the row below the screen names the picture"
else
    fail "no status for the screenshot:"; screen
fi
wait_for_title "Screenshot saved as $shot" && pass "so does the title" || fail "title: '$(title)'"
[ "$(screen | head -25)" = "$before" ] && pass "the PC screen is unchanged" || { fail "the PC screen changed:"; screen; }
"$VPC" screenshot --machine "$M" "$WORK/drawn.png" || fail "vpc screenshot failed"
[ -s "$shot" ] && cmp -s "$shot" "$WORK/drawn.png" && pass "the picture is the screen as vpc screenshot draws it" ||
    fail "the saved picture differs from vpc screenshot's"
$T send-keys -t keys C-F5
wait_for "Screenshot saved as $M/screenshots/screen-002.png" && pass "a second one takes the next name" ||
    { fail "no second screenshot:"; screen; }
cmp -s "$shot" "$WORK/drawn.png" && pass "the first is kept" || fail "the first picture changed"

# --- 3. Ctrl-F9 ends a session whose program reads no keys ---------------------------
$T send-keys -t keys 'testprog loop' Enter
if pid=$(wait_pid "$M" 'C:\TESTPROG.EXE'); then
    $T send-keys -t keys F12
    sleep 0.5
    dos_pid "$M" 'C:\TESTPROG.EXE' >/dev/null && pass "Ctrl-Break does not stop it" || fail "TESTPROG ended at Ctrl-Break"
    $T send-keys -t keys C-F9
    wait_for 'VPC-EXIT=125' && pass "Ctrl-F9 ends vpc with 125" || { fail "vpc did not end with 125:"; screen; }
    screen | grep -qF 'vpc: Ctrl-F9 ended the session' && pass "vpc says so" || { fail "no message:"; screen; }
    sleep 0.3
    left=$(machine_processes "$M")
    [ -z "$left" ] && pass "no process of the machine is left" || { fail "processes left:$left"; kill -9 $left; }
    if [ -s "$WORK/stty.after" ] && cmp -s "$WORK/stty.before" "$WORK/stty.after"; then
        pass "the terminal modes are restored"
    else
        fail "terminal modes differ after the session"
    fi
    [ "$($T display-message -p -t keys '#{alternate_on}')" = "0" ] && pass "back on the normal screen" ||
        fail "still on the alternate screen"
else
    fail "TESTPROG did not start:"; screen
fi
$T kill-session -t keys

# --- 4. the machine boots again ------------------------------------------------------
boot
wait_for 'C:\>' && pass "the machine boots again" || { fail "no prompt at the next boot:"; screen; }
$T send-keys -t keys 'ver' Enter
wait_for 'MS-DOS Version' && pass "and takes commands" || { fail "no command at the next boot:"; screen; }
$T send-keys -t keys 'exit' Enter
wait_for 'VPC-EXIT=0' && pass "EXIT ends it with 0" || { fail "vpc did not end with 0:"; screen; }
$T kill-session -t keys

# --- 5. in a terminal too small for the screen, Ctrl-F9 still ends the session -------
$T new-session -d -s keys -x 60 -y 20 "'$VPC' boot --machine '$M'; echo VPC-EXIT=\$?; sleep 600"
$T set-option -t keys status off >/dev/null
$T resize-window -t keys -x 60 -y 20 >/dev/null 2>&1
wait_for 'press Ctrl-F9' && pass "the message names Ctrl-F9" || { fail "no message:"; screen; }
$T send-keys -t keys C-F9
wait_for 'VPC-EXIT=125' && pass "Ctrl-F9 ends it" || { fail "vpc did not end with 125:"; screen; }
$T kill-session -t keys

# --- 6. a run in the terminal: Ctrl-F9 ends it, its report says crashed --------------
$T new-session -d -s keys -x 80 -y 25 \
    "'$VPC' run --machine '$M' --report '$WORK/report.json' 'C:\TESTPROG.EXE' p:looping loop; echo VPC-EXIT=\$?; sleep 600"
$T set-option -t keys status off >/dev/null
if wait_for 'looping' && wait_pid "$M" 'C:\TESTPROG.EXE' >/dev/null; then
    $T send-keys -t keys C-F9
    wait_for 'VPC-EXIT=125' && pass "Ctrl-F9 ends a run with 125" || { fail "the run did not end with 125:"; screen; }
    grep -q '"outcome": "crashed"' "$WORK/report.json" && pass "its report says crashed" ||
        fail "report: $(head -c 300 "$WORK/report.json")"
    sleep 0.3
    left=$(machine_processes "$M")
    [ -z "$left" ] && pass "no process of the run is left" || { fail "processes left:$left"; kill -9 $left; }
else
    fail "the run did not start:"; screen
fi

exit $FAILED
