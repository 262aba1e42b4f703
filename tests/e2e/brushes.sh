#!/usr/bin/env bash
# A 3 x 3 half-block brush in mirror mode: a drag paints its pixels and their mirror image
# about the picture's middle, and one undo takes back both.
source "$(dirname "$0")/lib/tmux.sh"

report() { keys -l $'\e'"[<$1;$2;$3${4:-M}"; }

start xterm-256color
keys M-m
wait_for "the brush menu" screen_contains "Mirror drawing off"
keys + +
wait_for "the size in the menu" screen_contains "Size 3 x 3"
keys m
wait_for "mirror drawing in the menu" screen_contains "Mirror drawing on"
keys h
wait_for "the brush on the status row" row_contains 25 "Half 3x3↔"
# Along the upper halves of row 5, columns 10 to 14: the brush covers pixel rows 7-9, that is
# the lower half of row 4 and all of row 5, and columns 9 to 15; the mirror 66 to 72.
report 0 10 5
report 32 12 5
report 32 14 5
report 0 14 5 m
wait_for "the mirror's pixels" cell_is 5 66 "█"
for c in 8 16 65 73; do expect_cell 5 "$c" " "; expect_cell 4 "$c" " "; done
[[ "$(row 5)" == "        ███████"*"███████" ]] || fail "row 5: '$(row 5)'"
for c in 9 12 15 66 69 72; do expect_cell 4 "$c" "▄"; expect_cell 5 "$c" "█"; done
expect_cell 6 12 " "
keys M-BSpace
wait_for "both halves undone" cell_is 5 66 " "
for c in 9 12 15 66 69 72; do expect_cell 4 "$c" " "; expect_cell 5 "$c" " "; done
# Shift-F6 makes the brush smaller, Shift-F8 ends mirror drawing.
keys S-F6
wait_for "a smaller brush" row_contains 25 "Half 2x2↔"
keys S-F8
wait_for "mirror drawing off" row_contains 25 "Half 2x2"
row_contains 25 "↔" && fail "the mirror mark stays: $(row 25)"
echo "brushes: ok"
