#!/usr/bin/env bash
# Signals that end the program give the terminal back first: normal screen, visible cursor.
source "$(dirname "$0")/lib/tmux.sh"

for sig in TERM INT HUP; do
  start xterm-256color
  keys F1
  wait_for "F1 drawn" cell_is 1 1 "┌"
  [[ "$(pane_flag alternate_on)" == 1 ]] || fail "the program did not use the alternate screen"
  kill -"$sig" "$(app_pid)"
  wait_for "SIG$sig ends the program" has_exited
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "SIG$sig: still on the alternate screen"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "SIG$sig: cursor left hidden"
  modes_restored || fail "SIG$sig: terminal modes not restored"
  num=$(kill -l "$sig")
  [[ "$(exit_status)" == $((128 + num)) ]] || fail "SIG$sig: exit status $(exit_status)"
  log_contains $'\e[?1049l' || fail "SIG$sig: normal screen not restored"
done
# A crash cannot unwind, yet its handler still puts the modes and the screen back.
for sig in SEGV ABRT; do
  start xterm-256color
  keys F1
  wait_for "F1 drawn" cell_is 1 1 "┌"
  kill -"$sig" "$(app_pid)"
  wait_for "SIG$sig ends the program" has_exited
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "SIG$sig: still on the alternate screen"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "SIG$sig: cursor left hidden"
  modes_restored || fail "SIG$sig: terminal modes not restored"
  [[ "$(exit_status)" != 0 ]] || fail "SIG$sig: exit status 0"
done
echo "terminal restore: ok"
