#!/usr/bin/env bash
# The tab set-up page clears every stop; the ruler moves over the picture and leaves it as
# it was. Both are redrawn after a resize.
source "$(dirname "$0")/lib/tmux.sh"

start xterm-256color
keys Tab x
wait_for "Tab to the default stop at 10" cell_is 1 10 x
keys Home

keys M-t
wait_for "the set-up page" row_contains 7 "Available Options:"
wait_for "the default stops marked" row_is 12 "─────────▲─────────▲─────────▲─────────▲─────────▲─────────▲─────────▲─────────▲"
keys e
wait_for "every stop erased" row_is 12 "$(printf '─%.0s' {1..80})"
keys Left
wait_for "Left from column 1 to 80" row_contains 20 "Current Column Position (80)"
expect_cursor 80,12
t resize-window -t app -x 30 -y 10
wait_for "the size message" screen_contains "at least 40 x 12"
t resize-window -t app -x 80 -y 25
wait_for "the page redrawn" row_contains 20 "Current Column Position (80)"
row_contains 9 "Set Clear Reset Erase ESCape" || fail "options not redrawn"
keys Escape
wait_for "the picture back" row_is 1 "         x"
wait_for "the status row back" row_contains 25 "Set:1"
expect_cursor 1,1
keys Tab y
wait_for "y typed" cell_is 1 1 y
row_is 1 "         x" && fail "Tab moved: the y is not at column 1"
keys Down Down End Tab z
wait_for "z typed where Tab left the cursor" cell_is 3 80 z

# A picture to lay the ruler over.
keys PageUp Home Down Down Down Down h e l l o Enter w o r l d
wait_for "the picture drawn" row_is 6 "world"
before=$(picture)

keys M-n
wait_for "the ruler prompt" row_contains 25 "[ESC] to Return - [ENTER] to Save Position"
wait_for "the strips cross at 1,1" row_is 1 "♦---+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----◄"
expect_cell 24 1 "▲"
keys Up Left
wait_for "the horizontal strip wrapped to row 24" cell_is 24 1 "►"
wait_for "the vertical strip wrapped to column 80" cell_is 1 80 "▼"
expect_cell 24 80 "♦"
keys Down Right Right
wait_for "back round to 1,2" cell_is 1 2 "♦"
expect_cell 2 2 "|"
t resize-window -t app -x 30 -y 10
wait_for "the size message" screen_contains "at least 40 x 12"
t resize-window -t app -x 80 -y 25
wait_for "the ruler redrawn" cell_is 1 2 "♦"
row_contains 25 "[ENTER] to Save Position" || fail "ruler prompt not redrawn"
keys Escape
wait_for "the status row back" row_contains 25 "Set:1"
[[ "$(picture)" == "$before" ]] || fail "the picture changed under the ruler"

# Esc stored nothing: the next ruler starts at 1,1 again; Enter stores where it was left.
keys M-n
wait_for "the ruler at 1,1 again" cell_is 1 1 "♦"
keys Down Down Enter
wait_for "the ruler closed" row_contains 25 "Set:1"
[[ "$(picture)" == "$before" ]] || fail "the picture changed under the ruler"
keys M-n
wait_for "the ruler where Enter left it" cell_is 3 1 "♦"
expect_cell 1 1 "▼"
keys Escape
wait_for "the ruler closed" row_contains 25 "Set:1"
[[ "$(picture)" == "$before" ]] || fail "the picture changed under the ruler"
echo "tabs_ruler: ok"
