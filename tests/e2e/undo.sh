#!/usr/bin/env bash
# Undo on Alt-Backspace and redo on Alt-Z, as the terminals send them.
source "$(dirname "$0")/lib/tmux.sh"

for term in xterm-256color tmux-256color screen-256color; do
  start "$term"
  keys Down h e l l o Down w o r l d
  wait_for "two words typed" row_is 3 "     world"
  keys Up M-y
  wait_for "the row deleted" row_is 2 "     world"
  row_is 3 "" || fail "rows below did not move up"

  keys M-BSpace
  wait_for "the word back after undo" row_is 2 "hello"
  row_is 3 "     world" || fail "the row below is not back in place"
  wait_for "the cursor where the row was deleted" cursor_is 11,2

  keys M-z
  wait_for "the row gone again after redo" row_is 2 "     world"
  row_is 3 "" || fail "redo left row 3"

  # Typing the word was one step: two more undos take back the row delete and "world".
  keys M-BSpace M-BSpace
  wait_for "world taken back" row_is 3 ""
  row_is 2 "hello" || fail "undo went too far: $(row 2)"
  wait_for "the cursor where world began" cursor_is 6,3
  echo "undo under $term: ok"
done
