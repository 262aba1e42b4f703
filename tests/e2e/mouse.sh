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
