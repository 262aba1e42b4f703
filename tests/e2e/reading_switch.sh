#!/usr/bin/env bash
# A file with LF-only line ends under the editor's own reading: the status row hints at the
# standard reading, and Alt-E switches to it, reading the file again.
source "$(dirname "$0")/lib/tmux.sh"

cwd=$E2E_DIR/cwd
mkdir -p "$cwd"
printf 'one\ntwo\n\e[33mthree' >"$cwd/unix.ans"
start xterm-256color
keys M-l
wait_for "the file name prompt" row_contains 25 "Filename:"
keys -l unix.ans
keys Enter
wait_for "the hint" row_contains 25 "Made for the standard reading (LF-only)? Alt-E switches"
row_is 2 "   two" || fail "row 2 is '$(row 2)', not the staircase of the own reading"

keys M-e
wait_for "the picture information window" screen_contains "Picture information"
screen_contains "Reading:     [Mosaikon's own]" || fail "the reading is not shown"
keys Down Down Down Down Space
wait_for "the switch" screen_contains "[standard]"
screen_contains "Enter reads unix.ans again under it" || fail "the window does not say what Enter does"
keys Enter
wait_for "the file read again" row_is 2 "two"
row_is 3 "three" || fail "row 3 is '$(row 3)'"
wait_for "the status row back" row_contains 25 "Set:1"

keys M-h
wait_for "the quick reference" row_contains 24 "ANSI reading: standard"
keys q
wait_for "the picture back" row_is 2 "two"
echo "reading_switch: ok"
