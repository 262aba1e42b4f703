#!/usr/bin/env bash
# A picture taller than the screen: opened from the command line, its last row reached with
# Ctrl-End, changed there and saved under a new name; reopened, the change and the rest of
# the picture are there, and show prints every row.
source "$(dirname "$0")/lib/tmux.sh"
art=$(cd "$(dirname "$0")/../data/art" && pwd)
work="$E2E_DIR/work"
mkdir -p "$work"
cd "$work"
export E2E_CWD="$work"
cp "$art/ans/h7-bt16c.ans" h7.ans
text_of() { "$E2E_BIN" --read=standard show "$1" | sed 's/\x1b\[[0-9;]*m//g; s/ *$//'; }
text_of h7.ans >before.txt
[[ $(wc -l <before.txt) == 571 ]] || fail "show printed $(wc -l <before.txt) rows, not 571"

E2E_ARGS="--read=standard h7.ans" start xterm-256color
keys Escape # the first key brings the status row
wait_for "the first row on the status row" row_contains 25 "Row 1/571"
[[ "$(row 1)" == "$(sed -n 1p before.txt)" ]] || fail "row 1 is not the picture's first"
keys C-End
wait_for "the last row" row_contains 25 "Row 571/571"
[[ "$(row 24)" == "$(sed -n 571p before.txt)" ]] || fail "row 24 is not the picture's last"
keys MARK
wait_for "the typing" row_contains 24 "MARK"
keys M-s
wait_for "the name question" row_contains 25 "h7.ans"
keys BSpace BSpace BSpace BSpace BSpace BSpace out.ans Enter
wait_for "the format question" row_contains 25 "SAVE AS:"
keys A
wait_for "the clear-screen question" row_contains 25 "CLEAR SCREEN"
keys n
wait_for "the save" test -s out.ans

E2E_ARGS="--read=standard out.ans" start xterm-256color
keys Escape
wait_for "the reopened picture" row_contains 25 "Row 1/571"
keys C-End
wait_for "the last row again" row_contains 25 "Row 571/571"
row_contains 24 "MARK" || fail "the change is not on the last row: $(row 24)"
keys PgUp PgUp
wait_for "a screen up" row_contains 25 "Row 524/571"

text_of out.ans >after.txt
[[ $(wc -l <after.txt) == 571 ]] || fail "show of the saved file printed $(wc -l <after.txt) rows"
cmp -s <(head -n 570 before.txt) <(head -n 570 after.txt) || fail "rows above the change differ"
[[ "$(sed -n 571p after.txt)" == MARK* ]] || fail "the saved last row: $(sed -n 571p after.txt)"

# A newcomer opens tall art without options: under the editor's own reading its rows pile
# onto row 24, and the first screen says how tall it is under the standard reading.
cp "$art/ans/we-the409-67.ans" we.ans
E2E_ARGS="we.ans" E2E_READY="Alt-E switches" start xterm-256color
wait_for "the hint on the first screen" row_contains 25 \
  "Taller than the screen (4,961 rows under the standard reading)? Alt-E switches"
keys Escape
wait_for "the status row after the next key" row_contains 25 "Set:1"
echo "tall picture: ok"
