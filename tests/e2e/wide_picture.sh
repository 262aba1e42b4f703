#!/usr/bin/env bash
# A picture wider than the screen: a 160-column ANSI with its record, opened under the
# standard reading; the view goes right past column 80, a word is typed there and the
# picture saved under a new name; reopened, the change and the rest are there. On a terminal
# of 200 columns a wider picture's columns 81-180 are shown right of the screen, and a click
# there brings that column onto the screen.
source "$(dirname "$0")/lib/tmux.sh"
work="$E2E_DIR/work"
mkdir -p "$work"
cd "$work"
export E2E_CWD="$work"

# wide COLS ROWS: rows of COLS columns, each "aN" at column 1, "bN" at 81, "cN" at 161 (where
# there is one) and Z in the last, then a record that says the width.
wide() {
  local cols=$1 rows=$2 r line
  for ((r = 1; r <= rows; r++)); do
    line=$(printf '%-80s%-80s%-80s' "a$r" "b$r" "c$r")
    printf '%s' "${line:0:$((cols - 1))}Z"
  done
  printf '\x1a'
  printf 'SAUCE00%-35s%-20s%-20s%s' "Wide" "An artist" "A group" 20240229
  printf '\x00\x00\x00\x00\x01\x01'
  printf "\\x$(printf %02x $((cols % 256)))\\x$(printf %02x $((cols / 256)))"
  printf "\\x$(printf %02x "$rows")\\x00"
  printf '\0%.0s' {1..28}
}
wide 160 10 >wide.ans
[[ $(stat -c %s wide.ans) == $((1600 + 1 + 128)) ]] || fail "the test file is malformed"
text_of() { "$E2E_BIN" --read=standard show "$1" | sed 's/\x1b\[[0-9;]*m//g; s/ *$//'; }
text_of wide.ans >before.txt
[[ $(sed -n 1p before.txt | wc -L) == 160 ]] || fail "show did not print 160 columns"

E2E_ARGS="--read=standard wide.ans" E2E_READY="Alt-X quit" start xterm-256color
keys End
wait_for "the screen's last column" row_contains 25 "Col 80/160"
[[ "$(row 1)" == "a1"* ]] || fail "row 1 does not start with the picture's first column: $(row 1)"
keys Right
wait_for "the view a column on" row_contains 25 "Col 81/160"
wait_for "column 81 on the screen's last" cell_is 1 80 b
keys Right
wait_for "the view two columns on" cell_is 1 79 b
keys Down HERE
wait_for "the typing past column 80" row_contains 25 "Col 86/160"
row_contains 2 "bHERE" || fail "the typing is not over column 82: $(row 2)"
keys End End
wait_for "the picture's last column" row_contains 25 "Col 160/160"
expect_cell 1 80 Z
keys M-s
wait_for "the name question" row_contains 25 "wide.ans"
keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace out.ans Enter
wait_for "the format question" row_contains 25 "SAVE AS:"
keys A
wait_for "the clear-screen question" row_contains 25 "CLEAR SCREEN"
keys n
wait_for "the save" test -s out.ans

E2E_ARGS="--read=standard out.ans" E2E_READY="Alt-X quit" start xterm-256color
keys End
wait_for "the reopened picture" row_contains 25 "Col 80/160"
keys End
wait_for "its last column" row_contains 25 "Col 160/160"
row_contains 2 "HERE" || fail "the change is not in the reopened picture: $(row 2)"
text_of out.ans >after.txt
[[ "$(sed -n 2p after.txt)" == "$(sed -n 2p before.txt | sed 's/^\(.\{81\}\)..../\1HERE/')" ]] ||
  fail "the changed row: $(sed -n 2p after.txt)"
cmp -s <(sed 2d before.txt) <(sed 2d after.txt) || fail "the other rows differ"

# 200 columns: the picture's columns 81-180 right of the screen, the edge right of them.
wide 240 10 >wider.ans
E2E_ARGS="--read=standard wider.ans" E2E_READY="Alt-X quit" start xterm-256color 200 30
wait_for "columns 81-180 right of the screen" cell_is 1 81 b
[[ "$(row 1 | cut -c1-180)" == "$(text_of wider.ans | sed -n 1p | cut -c1-180)" ]] ||
  fail "row 1 is not the picture's columns 1-180: $(row 1)"
expect_cell 3 181 "│"
# A click on column 161 (c3) brings it onto the screen, the cursor on it.
keys -l $'\e[<0;161;3M'
keys -l $'\e[<0;161;3m'
wait_for "the view moved to the click" row_contains 25 "Col 161/240"
expect_cursor 80,3
expect_cell 3 80 c
echo "wide picture: ok"
