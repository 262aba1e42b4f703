#!/usr/bin/env bash
# Alt-P and Alt-G on the terminal: a flood fill inside a drawn box, a colour replaced in a
# marked block, a block mirrored with its line characters turned.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/colours.sh"

start xterm-256color
# A box of set 1's lines, drawn with F-keys.
keys F1 F5 F5 F2 Enter F6 Space Space F6 Enter F3 F5 F5 F4
wait_for "the box" row_is 3 "└──┘"

keys Up Left Left Left M-p
wait_for "what to fill with" row_contains 25 "Fill With: [C]haracter Co[l]or [B]oth [ESC]"
keys b
wait_for "the fill character" row_contains 25 "Enter Fill Character to Use or [ESC]"
keys '#'
wait_for "the region question" row_contains 25 "Fill Where Same: C[e]ll"
keys e
wait_for "the box filled" row_is 2 "│##│"
wait_for "the count" row_contains 25 "Fill: 2 cells changed"
row_is 1 "┌──┐" || fail "the fill crossed the box: $(row 1)"
row_is 4 "" || fail "the fill left the box: $(row 4)"

# The box's top row as a marked block: white on black becomes light red on blue there.
white=$(colour_at 1 1)
keys M-g
wait_for "the global commands" row_contains 25 "Global: [C]haracter Co[l]or [S]wap Fore/Back [M]irror [F]lip [ESC]"
keys l
wait_for "the area question" row_contains 25 "Global Commands on: [B]lock [W]hole Picture [ESC]"
keys b
wait_for "the first corner" row_contains 25 "Upper-Left corner"
keys Up Left Space Right Right Right Space
wait_for "which part of the colour" row_contains 25 "Replace Color: [F]oreground [B]ackground [A]ttribute"
keys a
# The colour under the cursor is offered; a digit goes to the colour page instead.
wait_for "the colour offered" row_contains 25 "Replace color 15 on 0"
keys 1
wait_for "the colour page for the old colour" screen_contains "Replace this color (foreground, background and blink)"
keys 5 Enter 0 Enter
wait_for "the drawing colour offered" row_contains 25 "By color 15 on 0 (drawing)"
keys 1
wait_for "the colour page for the new colour" screen_contains "by this color"
keys 2 Enter 1 Enter
wait_for "the count of recoloured cells" row_contains 25 "Replace color: 4 cells changed"
row_is 1 "┌──┐" || fail "the characters changed: $(row 1)"
red=$(colour_at 1 1)
[[ $red != "$white" ]] || fail "the block kept its colour"
expect_same_colour 1 4 1 1
[[ $(colour_at 2 1) == "$white" ]] || fail "the row below the block changed: $(colour_at 2 1)"

# The box and two blank columns right of it mirrored: it lands on the right, turned.
keys M-g m b
wait_for "the first corner again" row_contains 25 "Upper-Left corner"
keys PageUp Home Space Down Down Right Right Right Right Right Space
wait_for "the mirror's count" row_contains 25 "Mirror:"
row_is 1 "  ┌──┐" || fail "mirrored top: $(row 1)"
row_is 2 "  │##│" || fail "mirrored middle: $(row 2)"
row_is 3 "  └──┘" || fail "mirrored bottom: $(row 3)"
[[ $(colour_at 1 3) == "$red" && $(colour_at 2 3) == "$white" ]] || fail "the colours did not go with the cells"

# One undo takes the mirror back.
keys M-BSpace
wait_for "the mirror undone" row_is 1 "┌──┐"
row_is 3 "└──┘" || fail "undo left: $(row 3)"

# At 120 columns the palette stands right of the picture and follows Alt-A.
start xterm-256color 120 30
wait_for "the palette" row_contains 1 "Foreground 15"
row_contains 5 "Background 0" || fail "no background title: $(row 5)"
row_contains 11 "Set 1" || fail "no set: $(row 11)"
row_contains 12 "F1  ┌   F6  │" || fail "the set's keys: $(row 12)"
expect_cell 3 98 "◄"
# Until the first key the palette says how to get help and how to leave, as the status row.
row_contains 20 "Alt-H keys" || fail "no greeting in the palette: $(row 20)"
row_contains 21 "Alt-X quit" || fail "no greeting in the palette: $(row 21)"
keys M-a
wait_for "the colour page" row_contains 16 "Please Select Foreground Color"
! row_contains 21 "Alt-X quit" || fail "the greeting outlasted the first key: $(row 21)"
keys 1 2 Enter 1 Enter
wait_for "the palette follows" row_contains 1 "Foreground 12"
row_contains 5 "Background 1" || fail "the background title did not follow: $(row 5)"
expect_cell 3 92 "◄"
expect_cell 6 86 "◄"
[[ $(cell 3 98) == " " ]] || fail "the old mark stayed"
keys x
wait_for "x typed" cell_is 1 1 x
expect_same_colour 9 83 1 1
# The palette is the painter's alone: the picture's row 1 holds nothing but the x.
keys M-g c w x y
wait_for "x replaced" cell_is 1 1 y
wait_for "the count" row_contains 25 "Replace character: 1 cell changed"
# Mouse reports as the terminal sends them (SGR): a click on the palette's light red swatch
# picks it; Alt and a click on the picture is Alt-P there.
keys -l $'\e[<0;91;3M' $'\e[<0;91;3m'
wait_for "the click's colour" row_contains 1 "Foreground 12"
keys -l $'\e[<8;1;1M' $'\e[<8;1;1m'
wait_for "Alt-P at the click" row_contains 25 "Fill With:"
keys c z e
wait_for "the fill at the click" cell_is 1 1 z
# Narrower than the palette needs, it is gone.
t resize-window -t app -x 99 -y 30
wait_for "the palette gone" row_is 1 "z$(printf '%79s' '')│"
echo "paint: ok"
