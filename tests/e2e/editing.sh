#!/usr/bin/env bash
# Typing in two colours, moving, and inserting and deleting lines, seen on the terminal.
source "$(dirname "$0")/lib/tmux.sh"

# The SGR sequence in force where text starts on a captured row.
sgr_before() { row_colours "$1" | grep -o $'\e\\[[0-9;]*m[^\e]*'"$2" | head -1 | sed 's/m.*/m/'; }

start xterm-256color
keys a b C-Down c d C-Right e f
wait_for "six letters typed" row_is 1 "abcdef"
wait_for "the position shown" row_contains 25 "( 1, 7)"
plain=$(sgr_before 1 ab)
yellow=$(sgr_before 1 cd)
on_blue=$(sgr_before 1 ef)
[[ -n "$yellow" && -n "$on_blue" ]] || fail "no colour change seen: $(row_colours 1 | cat -v)"
[[ "$plain" != "$yellow" && "$yellow" != "$on_blue" ]] ||
  fail "the three colours are not distinct: $(row_colours 1 | cat -v)"
row_colours 25 | grep -q "Color" || fail "no colour sample on row 25"

keys Down Down
wait_for "moved down" cursor_is 7,3
wait_for "position after moving" row_contains 25 "( 3, 7)"
keys PageDown Z
wait_for "Z on the last picture row" cell_is 24 7 Z
wait_for "position on row 24" row_contains 25 "(24, 8)"

keys PageUp Home F1
wait_for "a line glyph" cell_is 1 1 "┌"
keys M-i
wait_for "a blank line inserted" row_is 1 ""
wait_for "the text pushed down" row_is 2 "┌bcdef"
keys M-y
wait_for "the line deleted again" row_is 1 "┌bcdef"
row_is 25 "" && fail "status row lost"
echo "editing: ok"
