#!/usr/bin/env bash
# The mouse: reports asked for at start (and not with --no-mouse or MOSAIKON_MOUSE=off),
# off during a shell visit and after the end; SGR reports sent to the pane act on the picture.
source "$(dirname "$0")/lib/tmux.sh"

cat >"$E2E_DIR/fake-shell" <<SH
#!/bin/sh
echo in >"$E2E_DIR/in-shell"
while [ ! -e "$E2E_DIR/leave" ]; do sleep 0.02; done
exit 0
SH
chmod +x "$E2E_DIR/fake-shell"
real_bin=$E2E_BIN
mkdir -p "$E2E_DIR/wrap"
cat >"$E2E_DIR/wrap/mosaikon" <<SH
#!/bin/sh
unset COMSPEC
export SHELL='$E2E_DIR/fake-shell'
exec '$real_bin' "\$@"
SH
chmod +x "$E2E_DIR/wrap/mosaikon"
E2E_BIN="$E2E_DIR/wrap/mosaikon"

mouse_on() { [[ "$(pane_flag mouse_any_flag)" == 1 ]]; }
mouse_off() { [[ "$(pane_flag mouse_any_flag)" == 0 ]]; }
# report BUTTON COLUMN ROW [m]: one SGR report as the terminal would send it.
report() { keys -l $'\e'"[<$1;$2;$3${4:-M}"; }

for term in xterm-256color tmux-256color screen-256color; do
  start "$term"
  wait_for "$term: the mouse asked for" mouse_on
  # A click places the cursor.
  report 0 30 10
  report 0 30 10 m
  wait_for "$term: the cursor at the click" cursor_is 30,10
  keys x
  wait_for "$term: x typed at the click" cell_is 10 30 x
done

# A drag marks a block; the block menu follows: C copies, the copy floats with the arrows,
# Enter puts it down.
keys Home
keys -l "AB"
report 0 1 10
report 32 2 10
report 0 2 10 m
wait_for "the block menu" row_contains 25 "Block Options"
keys c Down Down Enter
wait_for "the copy put down" cell_is 12 1 A
expect_cell 12 2 B
expect_cell 10 1 A

# Draw mode: half-block pixels in light red, a drag along row 15 (the upper halves); then a
# rectangle of the F1 character from 17,40 to 19,44.
keys M-a
wait_for "the colour page" row_contains 2 "Available Foreground Colors"
keys 1 2 Enter 1 Enter
wait_for "the picture back" row_contains 25 "Set:"
keys M-m
wait_for "the brush menu" screen_contains "Half-block pixels"
keys h
wait_for "draw mode on" row_contains 25 "Draw:Half"
report 0 5 15
report 32 8 15
report 0 8 15 m
wait_for "the pixels painted" cell_is 15 8 "▀"
for c in 5 6 7 8; do expect_cell 15 "$c" "▀"; done
expect_cell 15 9 " "
row_colours 15 | grep -q $'38;5;203[0-9;]*m▀' || row_colours 15 | grep -q $'91[0-9;]*m▀' ||
  fail "the pixels are not light red: $(row_colours 15 | cat -v)"
keys F1
wait_for "F1 typed where the stroke ended" cell_is 15 8 "┌"
keys M-m
wait_for "the brush menu again" screen_contains "Rectangle"
keys r
wait_for "the rectangle brush" row_contains 25 "Draw:Rect"
report 0 40 17
report 32 42 18
report 32 44 19
report 0 44 19 m
wait_for "the rectangle laid" cell_is 19 44 "┌"
for c in 40 41 42 43 44; do expect_cell 17 "$c" "┌"; expect_cell 19 "$c" "┌"; done
expect_cell 18 40 "┌"
expect_cell 18 42 " "
expect_cell 18 44 "┌"
keys Escape
wait_for "draw mode off" row_is 25 "$(row 25 | sed 's/Draw:Rect/         /')"

# Off around the shell visit, on again after it, off after Alt-X.
rm -f "$E2E_DIR/in-shell" "$E2E_DIR/leave"
keys M-x
wait_for "the quit box" row_contains 13 "Quit Mosaikon:"
keys S
wait_for "the shell ran" test -e "$E2E_DIR/in-shell"
wait_for "the mouse off in the shell" mouse_off
touch "$E2E_DIR/leave"
wait_for "the status row back" row_contains 25 "Set:1"
wait_for "the mouse on again" mouse_on
keys M-x
wait_for "the quit box again" row_contains 13 "Quit Mosaikon:"
keys y
# The picture has changes: quit anyway.
wait_for "the unsaved-changes question" row_contains 25 "[Q]uit anyway"
keys q
wait_for "Yes ends the program" has_exited
mouse_off || fail "the mouse left on after Alt-X"

# Turned off, the terminal keeps its own selection.
E2E_ARGS=--no-mouse start xterm-256color
keys F1
wait_for "F1 drawn" cell_is 1 1 "┌"
mouse_off || fail "the mouse asked for despite --no-mouse"
real_wrap=$E2E_BIN
cat >"$E2E_DIR/wrap/off" <<SH
#!/bin/sh
MOSAIKON_MOUSE=off exec '$real_wrap'
SH
chmod +x "$E2E_DIR/wrap/off"
E2E_BIN="$E2E_DIR/wrap/off" start xterm-256color
keys F1
wait_for "F1 drawn" cell_is 1 1 "┌"
mouse_off || fail "the mouse asked for despite MOSAIKON_MOUSE=off"
echo "mouse: ok"
