#!/usr/bin/env bash
# Alt-L's name field opens the list of the folder: into a folder with a space in its name,
# narrowed by typing, a picture with a record taken and loaded.
source "$(dirname "$0")/lib/tmux.sh"
work="$E2E_DIR/cwd"
mkdir -p "$work/my art" "$work/other"
cp "$(dirname "$0")/../data/art/ans/bs-alove.ans" "$work/my art/"
printf 'not this one' >"$work/my art/notes.txt"
printf '\e[1;33mpicked\e[0m' >"$work/my art/caf"$'\xc3\xa9'".ans"

start xterm-256color
keys M-l
wait_for "the name field" row_contains 25 "Filename:"
keys Tab
wait_for "the list" row_contains 4 "Name"
row_contains 3 "Folder: $work/" || fail "not the working directory"
screen_contains "my art/" || fail "the folder is not listed"
keys Enter
wait_for "the folder's list" row_contains 3 "Folder: $work/my art/"
screen_contains "ansilove" || fail "the record's title is not shown"
screen_contains "café.ans" || fail "the name is not shown in its characters"
keys c a f
wait_for "the list narrowed" row_contains 22 "Names holding: caf  (1 of 3)"
keys Enter
wait_for "the name in the field" row_contains 25 "Filename: my art/café.ans"
keys Enter
wait_for "the picture loaded" row_contains 1 "picked"
[[ "$(row 3)" != *Folder* ]] || fail "the list stayed on the screen"

# Down opens it too, on the folder the field names; Esc gives the field back as it was.
keys M-l
wait_for "the name field again" row_contains 25 "Filename:"
keys m y Space a r t / Down
wait_for "the list of the named folder" row_contains 3 "Folder: $work/my art/"
keys Escape
wait_for "the field back" row_contains 25 "Filename: my art/"
keys Escape
wait_for "the field closed" row_contains 25 "Set:"
