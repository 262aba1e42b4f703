#!/usr/bin/env bash
# Alt-G's colour replacement on real art, the colours picked off the picture as it shows:
# the brown background of a stretch of shading becomes the magenta of a cell picked with
# the arrows; the characters stay, and one undo takes it back.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/colours.sh"

art=$(dirname "$0")/../data/art/ans/andyh-ansilove.ans
mkdir -p "$E2E_DIR/cwd"
cp "$art" "$E2E_DIR/cwd/art.ans"
E2E_ARGS="art.ans" E2E_READY="Alt-E switches" start xterm-256color
keys Escape # past the load's word on the status row
wait_for "the status row" row_contains 25 "Set:"
before=$(picture)
background() { local c; c=$(colour_at "$1" "$2"); echo "${c#*/}"; }
brown=$(background 8 17)
magenta=$(background 5 20)
black=$(background 5 11)
[[ $brown != "$magenta" && $brown != "$black" ]] || fail "the picture's colours are not as expected"

keys M-g l w b
wait_for "the background under the cursor offered" row_contains 25 "Replace background"
# To the shading on row 8: the colour offered follows the cursor; the picture stays in view.
keys Down Down Down Down Down Down Down
for _ in {1..16}; do keys Right; done
wait_for "the shading's background offered" row_contains 25 "Replace background 6 "
[[ "$(picture)" == "$before" ]] || fail "the picture is not shown while picking"
expect_cursor 17,8
keys Enter
wait_for "the drawing colour offered" row_contains 25 "By background 0 (drawing)"
keys Up Up Up Right Right Right
wait_for "the magenta cell's background offered" row_contains 25 "By background 5 "
keys Enter
wait_for "the count" row_contains 25 "Replace color:"
row_contains 25 "cells changed" || fail "no count: $(row 25)"
[[ "$(picture)" == "$before" ]] || fail "the characters changed"
for col in 17 20 23; do
  [[ $(background 8 "$col") == "$magenta" ]] || fail "8,$col is $(background 8 "$col"), not $magenta"
done
[[ $(background 5 11) == "$black" ]] || fail "the black background changed"
expect_cursor 1,1

keys M-BSpace
wait_for "the replacement undone" test "$(background 8 17)" == "$brown"
echo "recolour: ok"
