#!/usr/bin/env bash
# Typing and the cursor keys as the terminal sends them; the colours as they are drawn.
source "$(dirname "$0")/lib/tmux.sh"

for term in xterm-256color tmux-256color screen-256color; do
  start "$term"
  keys -l "Hi é░┌"
  wait_for "$term: typed text" row_is 1 "Hi é░┌"
  expect_cursor 7,1
  keys Enter
  wait_for "$term: Enter goes to the next row" cursor_is 1,2
  keys End
  wait_for "$term: End" cursor_is 80,2
  keys Home
  wait_for "$term: Home" cursor_is 1,2
  keys PageDown
  wait_for "$term: PgDn" cursor_is 1,24
  keys PageUp Right Right Down
  wait_for "$term: PgUp, Right, Down" cursor_is 3,2
  keys Left Up
  wait_for "$term: Left, Up" cursor_is 2,1
  keys Tab Tab
  wait_for "$term: Tab to the second stop" cursor_is 20,1
  keys BTab
  wait_for "$term: Shift-Tab back to the first" cursor_is 10,1
  keys Home Delete
  wait_for "$term: Del pulls the row left" row_is 1 "i é░┌"
  keys End BSpace
  # Ctrl-C is a key like any other: its character is typed, the program goes on.
  keys Home C-c
  wait_for "$term: Ctrl-C typed as its character" cell_is 1 1 "♥"
  [[ -z "$(exit_status)" ]] || fail "$term: Ctrl-C ended the program"

  # Bright white on black, in the 256-colour palette.
  [[ "$(row_colours 1)" == *$'\e[38;5;231m'*$'\e[48;5;16m'* ]] ||
    [[ "$(row_colours 1)" == *$'\e[38;5;231;48;5;16m'* ]] ||
    fail "$term: row 1 colours: $(row_colours 1 | cat -v)"
  # Ctrl-Up steps the foreground from 15 to 16, blinking black.
  keys C-Up End
  keys -l "x"
  wait_for "$term: x typed at the end" cell_is 1 80 "x"
  [[ "$(row_colours 1)" == *$'\e[5m'*$'\e[38;5;16mx'* ]] ||
    fail "$term: x not in blinking black: $(row_colours 1 | cat -v)"
done
echo "cursor keys: ok"
