#!/usr/bin/env bash
# The block command on the terminal: copy, move with the last block, stamp, fill, and a
# resize while a block floats.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/colours.sh"

# Text of row from column, length characters.
text_at() {
  local line
  line=$(row "$1")
  printf '%s' "${line:$(($2 - 1)):$3}"
}
text_is() { [[ "$(text_at "$1" "$2" "${#3}")" == "$3" ]]; }
expect_text() { text_is "$@" || fail "row $1 from column $2 is '$(text_at "$1" "$2" "${#3}")', expected '$3'"; }

start xterm-256color
# Clear colour: white on blue, the colour of the status-row prompts.
keys M-d
wait_for "the clear colour dialog" row_contains 16 "Please Select Background Color"
keys 1 Enter
wait_for "the status row back" row_contains 25 "Set:1"
# AB in white, CD below it in yellow.
keys A B Enter C-Down C D
wait_for "two rows typed" row_is 2 "CD"
white=$(colour_at 1 1)
yellow=$(colour_at 2 1)
[[ $white != "$yellow" ]] || fail "AB and CD in the same colour"

# Mark rows 1-2, columns 1-2 with the arrows and Space; copy it four cells right.
keys M-b
wait_for "the first corner question" row_contains 25 "Upper-Left corner and press [SPACE]"
keys Up Left Left Space
wait_for "the second corner question" row_contains 25 "Lower-Right corner and press [SPACE]"
prompt=$(colour_at 25 3)
[[ $prompt != "$white" ]] || fail "the prompt is not in its own colour"
keys Down Right
wait_for "the block highlighted" same_colour 2 2 1 1
highlight=$(colour_at 1 1)
[[ $highlight != "$white" && $highlight != "$yellow" ]] || fail "no highlight: $highlight"
expect_same_colour 1 2 2 1
expect_text 1 1 "AB"
keys Space
wait_for "the option question" row_contains 25 "Block Options: [C]opy [M]ove [F]ill [E]rase [ESC]"
# The block stays in sight while the option is chosen.
[[ $(colour_at 1 1) == "$highlight" && $(colour_at 2 2) == "$highlight" ]] || fail "the highlight went at the option question"
keys c
wait_for "the copy prompt" row_contains 25 "Copy Block - ↑↓←→ moves block - [S]tamp [ENTER] [ESC]"
keys Right Right Right Right
wait_for "the block floating four cells right" text_is 1 5 "AB"
# Under it, the picture has its own colours again.
[[ $(colour_at 1 1) == "$white" && $(colour_at 2 2) == "$yellow" ]] || fail "colours not back"
[[ $(colour_at 1 5) == "$highlight" ]] || fail "the floating block is not in the highlight colour"
keys Enter
wait_for "the status row back after the copy" row_contains 25 "Set:1"
expect_text 1 1 "AB  AB"
expect_text 2 1 "CD  CD"
[[ $(colour_at 1 5) == "$white" && $(colour_at 1 6) == "$white" ]] || fail "the copy of AB is $(colour_at 1 5)"
[[ $(colour_at 2 5) == "$yellow" && $(colour_at 2 6) == "$yellow" ]] || fail "the copy of CD is $(colour_at 2 5)"
expect_cursor 3,2

# Move the last block (the original) three rows down: its old place is blank in the clear colour.
keys M-b
wait_for "the first corner question again" row_contains 25 "Upper-Left corner"
keys L
wait_for "straight to the options with the last block" row_contains 25 "Block Options"
[[ $(colour_at 1 1) == "$highlight" && $(colour_at 2 2) == "$highlight" ]] || fail "the last block is not shown at the option question"
[[ $(colour_at 1 5) == "$white" ]] || fail "more than the last block is highlighted"
keys m
wait_for "the move prompt" row_contains 25 "Move Block - ↑↓←→ moves block"
keys Down Down Down
wait_for "the block floating on row 4" text_is 4 1 "AB"
keys Enter
wait_for "the status row back after the move" row_contains 25 "Set:1"
expect_text 1 1 "    AB"
expect_text 4 1 "AB"
expect_text 5 1 "CD"
[[ $(colour_at 1 1) == "$prompt" && $(colour_at 2 2) == "$prompt" ]] ||
  fail "the old place is $(colour_at 1 1), not the clear colour $prompt"
[[ $(colour_at 4 1) == "$white" && $(colour_at 5 2) == "$yellow" ]] || fail "the moved block lost its colours"

# Mark the moved block, stamp it twice, and leave with ESC: both stamps stay. A resize on
# the way redraws the floating block where it is.
keys M-b Down Down Left Left Space
wait_for "the second corner from row 4" row_contains 25 "Lower-Right corner"
keys Down Right Space c
wait_for "the copy prompt again" row_contains 25 "Copy Block"
keys Right Right Right Right Right Right Right Right Right Right S
keys Right Right Right Right Right Right Right Right Right Right S Down Down Down
wait_for "the block floating on row 7" text_is 7 21 "AB"
t resize-window -t app -x 30 -y 10
wait_for "too small" screen_contains "at least 40 x 12"
t resize-window -t app -x 80 -y 25
wait_for "the floating block redrawn" text_is 7 21 "AB"
[[ $(colour_at 8 22) == "$highlight" ]] || fail "the floating block came back as $(colour_at 8 22)"
row_contains 25 "Copy Block" || fail "the copy prompt lost on resize"
keys Escape
wait_for "the status row back after ESC" row_contains 25 "Set:1"
expect_text 4 1 "AB        AB        AB"
expect_text 5 1 "CD        CD        CD"
row_is 7 "" || fail "the floating block left behind: $(row 7)"
[[ $(colour_at 4 21) == "$white" && $(colour_at 5 11) == "$yellow" ]] || fail "stamps not in their colours"

# Fill the first stamp's foreground in a new colour: the characters stay.
keys C-Down
keys M-b
wait_for "the first corner question for the fill" row_contains 25 "Upper-Left corner"
keys Down Down Right Right Right Right Right Right Right Right Space Down Right Space f
wait_for "the fill options" row_contains 25 "Block Fill Options: [A]ttribute [F]ore [B]ack [C]haracter B[o]th [ESC]"
keys f
wait_for "the status row back after the fill" row_contains 25 "Set:1"
expect_text 4 1 "AB        AB        AB"
expect_text 5 1 "CD        CD        CD"
filled=$(colour_at 4 11)
[[ $filled != "$white" && $filled != "$yellow" ]] || fail "the fill did not change the colour: $filled"
expect_same_colour 5 12 4 11
[[ $(colour_at 4 1) == "$white" && $(colour_at 4 21) == "$white" ]] || fail "the other stamps changed"
echo "blocks: ok"
