#!/usr/bin/env bash
# Find and go to on a picture of 4,961 rows: a word far below the first screen is found with
# one key and the view lands on it; the next match goes round the end and says so; a text
# that is nowhere is said; go to moves to a row and column, and one beyond the picture is
# said. Then a save, and Shift-F5 writes it again without a question.
source "$(dirname "$0")/lib/tmux.sh"
art=$(cd "$(dirname "$0")/../data/art" && pwd)
work="$E2E_DIR/work"
mkdir -p "$work"
cd "$work"
export E2E_CWD="$work"
cp "$art/ans/we-the409-67.ans" we.ans
text_of() { "$E2E_BIN" --read=standard show "$1" | sed 's/\x1b\[[0-9;]*m//g; s/ *$//'; }
text_of we.ans >rows.txt
# Where the word is, from the picture itself.
word_row=$(grep -n "wise man" rows.txt | cut -d: -f1)
[[ $word_row == 4956 ]] || fail "the word is on row '$word_row', not 4956"
word_col=$(sed -n "${word_row}p" rows.txt | python3 -c 'import sys; print(sys.stdin.read().index("wise") + 1)')

for term in xterm-256color xterm; do
  E2E_ARGS="--read=standard we.ans" start "$term"
  keys Escape # the first key brings the status row
  wait_for "$term: the first row" row_contains 25 "Row 1/4961"

  # Case is ignored unless Tab says otherwise.
  keys S-F1
  wait_for "$term: the find prompt" row_contains 25 "Find:"
  row_contains 25 "Tab: case ignored" || fail "$term: the prompt does not say the case: $(row 25)"
  keys -l "WISE"
  keys Enter
  wait_for "$term: the view at the word" row_contains 25 " $word_row/4961"
  # The view stops at the picture's last rows: the word is on screen row 4956 - 4938 + 1.
  screen_row=$((word_row - (4961 - 24)))
  row_contains "$screen_row" "he was a wise man" || fail "$term: row $screen_row is '$(row "$screen_row")'"
  wait_for "$term: the cursor on the word" cursor_is "$word_col,$screen_row"

  # The only match: the next one is itself, round past the end.
  keys S-F2
  wait_for "$term: round past the end" row_contains 25 "Past the end, on from the top: \"WISE\" at $word_row,$word_col"
  keys Escape
  wait_for "$term: the status row back" row_contains 25 " $word_row/4961"

  # Tab: case matched, and the text in capitals is nowhere.
  keys S-F1
  wait_for "$term: the prompt again, the text offered" row_contains 25 "WISE"
  keys Tab
  wait_for "$term: case matched" row_contains 25 "Tab: case matched"
  keys Enter
  wait_for "$term: not found" row_contains 25 "Not found: \"WISE\""
  keys Escape
  expect_cursor "$word_col,$screen_row"

  # Go to a row and a column, and to one beyond the picture.
  keys S-F4
  wait_for "$term: the go-to prompt" row_contains 25 "rows 1-4961, columns 1-80"
  keys -l "413,22"
  keys Enter
  wait_for "$term: row 413" row_contains 25 " 413/4961"
  row_contains 12 "COMPOSITION & LAYOUT" || fail "$term: row 413 is not in the middle: $(row 12)"
  expect_cursor "22,12"
  keys S-F4
  wait_for "$term: the go-to prompt again" row_contains 25 "Go to row"
  keys -l "5000"
  keys Enter
  wait_for "$term: beyond the picture" row_contains 25 "No row 5000: the picture has rows 1-4961"
  keys Escape
  expect_cursor "22,12"
done

# Shift-F5 with no save yet asks as Alt-S does; then one key saves the same way again.
keys S-F5
wait_for "the name question" row_contains 25 "Filename: we.ans"
keys BSpace BSpace BSpace BSpace BSpace BSpace out.ans Enter
wait_for "the format question" row_contains 25 "SAVE AS:"
keys A
wait_for "the clear-screen question" row_contains 25 "CLEAR SCREEN"
keys n
wait_for "the save" test -s out.ans
size=$(stat -c %s out.ans)
grouped=$(python3 -c "print(f'{$size:,}')")
# The size, and what the other reading makes of it (the name and the form, just given,
# make room for it).
said="Saved: $grouped bytes; under --read=mosaikon rows past 24 pile onto row 24"
wait_for "the save said" row_contains 25 "$said"
keys Escape
wait_for "the status row back after the save" row_contains 25 " 413/4961"
rm out.ans
keys S-F5
wait_for "the file written again" test -s out.ans
wait_for "the second save said" row_contains 25 "$said"
[[ $(stat -c %s out.ans) == "$size" ]] || fail "the second save wrote $(stat -c %s out.ans) bytes, not $size"
echo "find: ok"
