#!/usr/bin/env bash
# Save a picture in all six formats under names typed at the prompt, load two back, view one.
source "$(dirname "$0")/lib/tmux.sh"

real_bin=$E2E_BIN
mkdir -p "$E2E_DIR/wrap" "$E2E_DIR/work"
printf '#!/bin/sh\ncd %q && exec %q\n' "$E2E_DIR/work" "$real_bin" >"$E2E_DIR/wrap/mosaikon"
chmod +x "$E2E_DIR/wrap/mosaikon"
E2E_BIN="$E2E_DIR/wrap/mosaikon"
work=$E2E_DIR/work

coloured_picture() { t capture-pane -p -e -t app | sed -n '1,24p' | sed $'s/\e\\[39m//g; s/\e\\[49m//g'; }
# save NAME KEY [ANSWER]: Alt-S, the name, the format letter, and the answer it asks for.
save() {
  keys M-s
  wait_for "the file name prompt" row_contains 25 "Filename:"
  keys -l "$1"
  keys Enter
  wait_for "the format menu" row_contains 25 "SAVE AS:"
  keys "$2"
  [[ -n "${3:-}" ]] && { wait_for "the question for $1" row_contains 25 "(Y/n)"; keys "$3"; }
  wait_for "$1 written" test -s "$work/$1"
  # The save says so until the next key; Esc then does nothing.
  wait_for "the notice of $1 saved" row_contains 25 "Saved $1: "
  keys Escape
  wait_for "the status row back after saving $1" row_contains 25 "Set:"
}
# load NAME [ANSWER]: Alt-L, the name, and the answer to the binary question.
load() {
  keys M-l
  wait_for "the file name prompt" row_contains 25 "Filename:"
  keys -l "$1"
  keys Enter
  [[ -n "${2:-}" ]] && { wait_for "the binary question" row_contains 25 "Is this a Binary File?"; keys "$2"; }
  wait_for "the status row back after loading $1" row_contains 25 "Set:"
}

start xterm-256color
keys C-Right H i Down Down F1 F1 C-Down X
wait_for "a small picture" cell_is 3 5 X
picture=$(coloured_picture)

save pic.ans a y
save pic.avt v y
save pic.asc s
save pic.bin b
save pic.com o
save pic.c c Enter

[[ $(stat -c %s "$work/pic.bin") == 4000 ]] || fail "binary is not 4000 bytes"
[[ $(stat -c %s "$work/pic.com") == 4176 ]] || fail ".COM is not 4176 bytes"
[[ "$(head -c 4 "$work/pic.ans")" == $'\e[2J' ]] || fail "ANSI file has no clear code"
[[ "$(od -An -tx1 -N1 "$work/pic.avt" | tr -d ' ')" == 0c ]] || fail "AVATAR file has no ^L"
printf 'Hi\r\n\r\n  ┌┌X\r\n' | iconv -f UTF-8 -t CP437 | cmp -s - "$work/pic.asc" ||
  fail "ASCII file: $(od -c "$work/pic.asc" | head -3)"
grep -q "unsigned char ImageData\[4000\]" "$work/pic.c" || fail "array declaration missing"

keys M-c y
wait_for "the picture cleared" row_is 1 ""
load pic.bin y
wait_for "the binary picture back" cell_is 3 5 X
[[ "$(coloured_picture)" == "$picture" ]] || fail "binary load differs from the picture"

keys M-c y
wait_for "the picture cleared" row_is 1 ""
load pic.ans
wait_for "the ANSI picture back" cell_is 3 5 X
[[ "$(picture)" == "$(printf 'Hi\n\n  ┌┌X')" ]] || fail "ANSI load: $(picture)"

# View the AVATAR file over a different picture; afterwards that picture is back.
keys M-c y Home O t h e r
wait_for "another picture" row_is 1 "Other"
other=$(coloured_picture)
keys M-v
wait_for "the file name prompt" row_contains 25 "Filename:"
keys -l pic.avt
keys Enter
wait_for "the viewed file shown" cell_is 3 5 X
wait_for "the view notice" row_contains 25 "Viewing Screen: Press any key to continue."
keys Space
wait_for "the picture back after the view" row_is 1 "Other"
[[ "$(coloured_picture)" == "$other" ]] || fail "view did not restore the picture"
[[ ! -e "$work/temp\$.\$\$\$" ]] || fail "the view file was left behind"
echo "screen files: ok"
