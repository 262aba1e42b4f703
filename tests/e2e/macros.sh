#!/usr/bin/env bash
# A macro learned in two colours, saved on Alt-3 and replayed three times.
source "$(dirname "$0")/lib/tmux.sh"

# The SGR sequence in force where text starts on a captured row.
sgr_before() { row_colours "$1" | grep -o $'\e\\[[0-9;]*m[^\e]*'"$2" | head -1 | sed 's/m.*/m/'; }
learn_marker() { [[ "$(row 25 | cut -c17-21)" == "$1" ]]; }

start xterm-256color
keys M-=
wait_for "the Learn marker" learn_marker Learn
keys a C-Down b Down Left Left
wait_for "ab typed while learning" row_is 1 "ab"
wait_for "back at column 1 of row 2" cursor_is 1,2
keys M-=
wait_for "the slot question" row_contains 25 "Which MACRO key to save sequence to (0-9,Q):"
keys 3
wait_for "learning over" row_contains 25 "Set:1"
learn_marker "     " || fail "Learn still shown after saving"
expect_cursor 1,2

keys M-3 M-3 M-3
wait_for "three replays" row_is 4 "ab"
wait_for "the cursor below them" cursor_is 1,5
for r in 1 2 3 4; do row_is "$r" "ab" || fail "row $r is '$(row "$r")'"; done
row_is 5 "" || fail "a fourth replay on row 5"
a1=$(sgr_before 1 a) b1=$(sgr_before 1 b)
[[ -n "$a1" && -n "$b1" && "$a1" != "$b1" ]] || fail "no two colours on row 1: $(row_colours 1 | cat -v)"
for r in 2 3 4; do
  [[ "$(sgr_before "$r" b)" == "$b1" ]] || fail "b on row $r not in its recorded colour: $(row_colours "$r" | cat -v)"
done

# A replay leaves the colour of its last key: z typed after the b takes b's colour.
keys Up Right Right z
wait_for "z typed after the last replay" row_is 4 "abz"
row_colours 4 | grep -q 'bz' || fail "z not in b's colour: $(row_colours 4 | cat -v)"
echo "macros: ok"
