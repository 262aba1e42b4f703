#!/usr/bin/env bash
# Quitting with unsaved changes asks first: S saves (the program ends once the file is
# written), Q quits without a file, Esc goes back to the picture.
source "$(dirname "$0")/lib/tmux.sh"

cwd=$E2E_DIR/cwd
question="The picture has unsaved changes: [S]ave first, [Q]uit anyway, [Esc] back"

quit_box_yes() {
  keys M-x
  wait_for "the quit box" screen_contains "Quit Mosaikon"
  keys y
  wait_for "the unsaved-changes question" row_contains 25 "$question"
}

start xterm-256color
keys x y z
wait_for "xyz typed" row_is 1 "xyz"
quit_box_yes
keys Escape
wait_for "back to the picture" row_contains 25 "Set:1"
row_is 1 "xyz" || fail "the picture changed after Esc"
has_exited && fail "Esc ended the program"
quit_box_yes
keys s
wait_for "the file name prompt" row_contains 25 "Filename:"
keys -l typed.txt
keys Enter
wait_for "the format menu" row_contains 25 "SAVE AS:"
keys s
wait_for "the program to end after the save" has_exited
[[ "$(exit_status)" == 1 ]] || fail "exit status $(exit_status), expected 1"
grep -q '^xyz' "$cwd/typed.txt" || fail "typed.txt does not hold the typed text: $(cat -v "$cwd/typed.txt")"

rm -f "$cwd"/*
start xterm-256color
keys a b c
wait_for "abc typed" row_is 1 "abc"
quit_box_yes
keys q
wait_for "Q ends the program" has_exited
[[ "$(exit_status)" == 1 ]] || fail "exit status $(exit_status), expected 1"
[[ -z "$(ls -A "$cwd")" ]] || fail "quitting anyway left a file: $(ls -A "$cwd")"
echo "unsaved_changes: ok"
