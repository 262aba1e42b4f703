#!/usr/bin/env bash
# A terminal smaller than 80 x 25 gets a plain message; back at size, the picture returns.
source "$(dirname "$0")/lib/tmux.sh"

start xterm-256color
keys F1 F2
wait_for "F1 F2 drawn" row_is 1 "┌┐"

t resize-window -t app -x 60 -y 20
wait_for "the message at 60 x 20" row_contains 1 "at least 80 x 25"
screen_text | grep -q "60 x 20" || fail "the message does not give the size"
# Keys at a screen the user cannot see do nothing.
before=$(bytes_read)
keys F3
wait_for "F3 read by the program" read_more_than "$before"

t resize-window -t app -x 80 -y 25
wait_for "the picture redrawn" row_is 1 "┌┐"
wait_for "the status row redrawn" row_contains 25 "Set:1"
expect_cursor 3,1

# Larger: drawn at the top left, the rest blank.
t resize-window -t app -x 100 -y 30
wait_for "the picture at the top left" row_is 1 "┌┐"
row_contains 25 "Set:1" || fail "status row not on row 25"
row_is 26 "" || fail "row 26 not blank"
echo "resize: ok"
