#!/usr/bin/env bash
# The default xterm size, 80 x 24, is not a trap: typing works and Alt-X leaves. Below
# 40 x 12 Alt-X, Enter still leaves. A terminal that cannot place the cursor is refused.
source "$(dirname "$0")/lib/tmux.sh"

start xterm-256color 80 24
wait_for "the greeting on line 24" row_contains 24 "Alt-H keys · Alt-X quit"
keys H e l l o
wait_for "the status row on line 24" row_contains 24 "Set:1"
wait_for "Hello typed" row_is 1 "Hello"
expect_cursor 6,1
keys M-x
wait_for "the quit box" screen_contains "Quit Mosaikon"
keys Enter
wait_for "the unsaved-changes question" row_contains 24 "[Q]uit anyway"
keys q
wait_for "the program to end" has_exited
modes_restored || fail "terminal modes not restored after Alt-X at 80 x 24"
# Alt came as an Esc prefix since it was asked for, and the terminal's own setting went back.
log_contains $'\e[?1036s\e[?1036h' || fail "Alt as an Esc prefix was not asked for"
log_contains $'\e[?1036r' || fail "the terminal's Alt setting was not given back"

start xterm-256color 30 10
wait_for "the message at 30 x 10" screen_contains "Alt-X, then"
keys a b
keys M-x
keys Enter
wait_for "Alt-X, Enter ends a program too small to see" has_exited

# Changes made at a usable size, then the terminal made too small: Alt-X, Enter asks about
# them unseen; Esc goes back, and Alt-X, Enter, Q leaves.
start xterm-256color
keys x y z
wait_for "xyz typed" row_is 1 "xyz"
t resize-window -t app -x 30 -y 10
wait_for "the message at 30 x 10" screen_contains "unsaved changes behind"
keys M-x Enter Escape
t resize-window -t app -x 80 -y 25
wait_for "back at the picture" row_contains 25 "Set:1"
row_is 1 "xyz" || fail "the picture changed: $(row 1)"
t resize-window -t app -x 30 -y 10
wait_for "the message again" screen_contains "unsaved changes behind"
keys M-x Enter q
wait_for "Alt-X, Enter, Q ends it" has_exited

start dumb
wait_for "the refusal" has_exited
[[ "$(exit_status)" == 1 ]] || fail "TERM=dumb: exit status $(exit_status)"
screen_text | tr '\n' ' ' | grep -q 'cannot place the cursor' || fail "TERM=dumb: no message"
echo "small terminal: ok"
