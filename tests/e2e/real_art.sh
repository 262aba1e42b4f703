#!/usr/bin/env bash
# Real art as its artists made it: a 60-character path at Alt-L and Alt-S, the SAUCE record
# kept off the picture and written back, iCE colours as bright backgrounds, the picture
# information window, the save notice, and the standard reading from the environment.
source "$(dirname "$0")/lib/tmux.sh"

real_bin=$E2E_BIN
work=$E2E_DIR/work
mkdir -p "$E2E_DIR/wrap" "$work"
# wrap READING: the binary in the work directory, with MOSAIKON_READ set to READING.
wrap() {
  printf '#!/bin/sh\ncd %q && MOSAIKON_READ=%q exec %q\n' "$work" "$1" "$real_bin" \
    >"$E2E_DIR/wrap/mosaikon"
  chmod +x "$E2E_DIR/wrap/mosaikon"
  E2E_BIN="$E2E_DIR/wrap/mosaikon"
}

# A picture with a blinking cell pair and a plain one on blue, and a record with the iCE flag.
dir=art/pack/of/long/folder/names
name=$dir/$(printf 't%.0s' {1..26}).ans
[[ ${#name} == 60 ]] || fail "the path is ${#name} characters"
mkdir -p "$work/$dir"
{
  printf '\e[0;5;44mXX\e[0;44mYY\e[0m'
  printf '\x1a'
  printf 'SAUCE00%-35s%-20s%-20s%s' "Bright backgrounds" "An artist" "A group" 20240229
  # A 0Ch in the record, which would clear the screen if it were drawn.
  printf '\x18\x00\x00\x00\x01\x01\x50\x00\x18\x00\x0c\x00\x00\x00\x00\x01'
  printf 'IBM VGA'
  printf '\0%.0s' {1..15}
} >"$work/$name"
[[ $(stat -c %s "$work/$name") == $((24 + 1 + 128)) ]] || fail "the test file is malformed"

colours_of_row1() { t capture-pane -p -e -t app | sed -n 1p; }
# The escape sequences tmux gives for cells n and n+1 of row 1.
bright_and_plain_backgrounds() {
  local line
  line=$(colours_of_row1)
  [[ $line == *XX* && $line == *YY* ]] || return 1
  # No blink, and the blinking pair's background is not the plain pair's.
  [[ $line != *$'\e[5m'* ]] || return 1
  local before_x=${line%%XX*} before_y=${line%%YY*}
  [[ ${before_x##*48;5;} != "${before_y##*48;5;}" ]]
}

wrap mosaikon
start xterm-256color
keys M-l
wait_for "the file name prompt" row_contains 25 "Filename:"
keys -l "$name"
keys Enter
# The record says it was made for the standard reading: row 25 says so until the next key.
wait_for "the hint after loading" row_contains 25 "Made for the standard reading (SAUCE)? Alt-E switches"
wait_for "the picture drawn" row_contains 1 "XXYY"
picture | grep -q SAUCE && fail "the record is drawn into the picture"
wait_for "bright backgrounds instead of blinking" bright_and_plain_backgrounds

keys M-e
wait_for "the picture information window" screen_contains "Picture information"
screen_contains "Bright backgrounds" || fail "the title is not shown"
screen_contains "iCE colours: [√] on" || fail "the iCE flag is not shown"
keys Escape
wait_for "the window closed" row_contains 1 "XXYY"

# Saving offers the name loaded; Enter takes it. The record goes back with the new size.
keys C-l  # a form feed in the picture, which the file will read as a control
keys M-s
wait_for "the offered name" row_contains 25 "Filename: $name"
keys Enter
wait_for "the format menu" row_contains 25 "SAVE AS:"
keys a
wait_for "the clear-screen question" row_contains 25 "(Y/n)"
keys n
wait_for "the save notice" row_contains 25 "Saved: ANSI, 171 bytes; 4 cells will load back differently, first at (1, 1)"
tail -c 128 "$work/$name" | head -c 25 | grep -q "SAUCE00Bright backgrounds" || fail "the record is not written back"
keys Right
wait_for "the status row back after the next key" row_contains 25 "Set:"

# Alt-H says which reading is in force; then the standard one from the environment.
keys M-h
wait_for "the quick reference" row_contains 24 "ANSI reading: Mosaikon's own"
keys q
wait_for "the picture back" row_contains 1 "♀XYY"

printf 'one\ntwo\n\e[33mthree' >"$work/unix.ans"
wrap standard
start xterm-256color
keys M-l
wait_for "the file name prompt" row_contains 25 "Filename:"
keys -l unix.ans
keys Enter
wait_for "the status row back" row_contains 25 "Set:"
wait_for "every line from column 1" row_is 2 "two"
row_is 3 "three" || fail "row 3 is '$(row 3)'"
keys M-h
wait_for "the quick reference" row_contains 24 "ANSI reading: standard"
