#!/usr/bin/env bash
# F-keys and their sets, and the keys the edit loop does not list, under each TERM.
source "$(dirname "$0")/lib/tmux.sh"

for term in xterm-256color tmux-256color screen-256color; do
  start "$term"
  for r in $(seq 1 24); do
    row_is "$r" "" || fail "$term: row $r not blank after start-up: '$(row "$r")'"
  done
  expect_cursor 1,1

  # Set 1 is the default: F1 gives its first character.
  keys F1
  wait_for "$term: F1 draws ┌" cell_is 1 1 "┌"
  wait_for "$term: the cursor moves on" cursor_is 2,1

  # Alt-F2 selects set 2, whose F5 is the double line.
  keys M-F2
  wait_for "$term: set 2 shown" row_contains 25 "Set:2"
  keys F5
  wait_for "$term: F5 of set 2 draws ═" cell_is 1 2 "═"
  expect_cursor 3,1

  # Ctrl-F1 selects set 11.
  keys C-F1
  wait_for "$term: set 11 shown" row_contains 25 "Set:11"

  # Keys the table does not list move the cursor one column and store nothing.
  before=$(picture)
  keys S-F10
  wait_for "$term: Shift-F10 moves the cursor" cursor_is 4,1
  keys C-F6
  wait_for "$term: Ctrl-F6 moves the cursor" cursor_is 5,1
  # Ctrl-End and Ctrl-Home go to the last and the first row, the column kept.
  keys C-End
  wait_for "$term: Ctrl-End goes to row 24" cursor_is 5,24
  keys C-Home
  wait_for "$term: Ctrl-Home goes to row 1" cursor_is 5,1
  keys C-PageDown
  wait_for "$term: Ctrl-PgDn moves the cursor" cursor_is 6,1
  [[ "$(picture)" == "$before" ]] || fail "$term: an unlisted key changed a cell"
done
echo "function keys: ok"
