#!/usr/bin/env bash
# Smaller than 80 x 25 the part of the screen around the cursor is shown, the status row on
# the last line, and keys keep working; below 40 x 12 a plain message; larger, an edge.
source "$(dirname "$0")/lib/tmux.sh"

start xterm-256color
keys F1 F2
wait_for "F1 F2 drawn" row_is 1 "┌┐"

# 60 x 20: keys still act, and the view follows the cursor down and to the right.
t resize-window -t app -x 60 -y 20
wait_for "the status row on the last line" row_contains 20 "Set:1"
row_is 1 "┌┐" || fail "the picture's top left not shown at 60 x 20"
keys F3
wait_for "F3 typed at 60 x 20" row_is 1 "┌┐└"
keys Home $(printf 'Down %.0s' $(seq 23))
wait_for "the cursor at the bottom of the picture" row_contains 20 "(24, 1)"
# Rows 6-24 on lines 1-19: row 24 on line 19, the status row still under it.
expect_cursor 1,19
keys X
wait_for "X on the last picture row" cell_is 19 1 X
keys End Left Y
wait_for "Y at column 79, shown beside the right edge" cell_is 19 59 Y
expect_cursor 60,19
[[ "$(row 19)" != *X* ]] || fail "column 1 still shown with the cursor at column 80"
keys Home $(printf 'Up %.0s' $(seq 23))
wait_for "back at the top left" row_is 1 "┌┐└"
expect_cursor 1,1

# Too small: the message says how large, and how to leave.
t resize-window -t app -x 30 -y 10
wait_for "the message at 30 x 10" screen_contains "at least 40 x"
screen_text | tr '\n' ' ' | grep -q "30 x 10" || fail "the message does not give the size"
screen_text | tr '\n' ' ' | grep -q "Alt-X, then Enter, leaves" || fail "the message does not say how to leave"
# Other keys at a screen the user cannot see do nothing.
before=$(bytes_read)
keys F4
wait_for "F4 read by the program" read_more_than "$before"

t resize-window -t app -x 80 -y 25
wait_for "the picture redrawn" row_is 1 "┌┐└"
wait_for "the status row redrawn" row_contains 25 "Set:1"
expect_cursor 1,1
expect_cell 24 1 X
expect_cell 24 79 Y

# Larger, but narrower than the palette needs: drawn at the top left, the picture's edge dim
# beside and under it, nothing right of the edge.
t resize-window -t app -x 99 -y 30
wait_for "the picture at the top left" row_is 1 "┌┐└$(printf '%77s' '')│"
row_contains 25 "Set:1" || fail "status row not on row 25"
[[ "$(row 26)" == "$(printf '─%.0s' $(seq 80))┘" ]] || fail "no edge under the screen: $(row 26)"
row_is 27 "" || fail "row 27 not blank"
keys Z
wait_for "Z typed" cell_is 1 1 Z
[[ "$(cell 1 81)" == "│" ]] || fail "the edge was overwritten"
# Narrower but taller: the edge under the screen is as wide as the terminal, no wider.
t resize-window -t app -x 60 -y 30
wait_for "the edge at 60 x 30" row_is 26 "$(printf '─%.0s' $(seq 60))"
row_is 27 "" || fail "the edge wrapped onto row 27"
row_contains 25 "Set:1" || fail "status row not on row 25 at 60 x 30"
echo "resize: ok"
