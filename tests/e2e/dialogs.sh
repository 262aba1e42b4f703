#!/usr/bin/env bash
# The quit box: a shell visit that gives the picture back, and Yes ending the program; and
# a colour picked in the colour dialog showing in the next typed character.
source "$(dirname "$0")/lib/tmux.sh"

# The shell is whatever SHELL names (COMSPEC unset): a script that leaves a marker and
# notes whether the picture was parked while it ran.
cat >"$E2E_DIR/fake-shell" <<SH
#!/bin/sh
echo ran >"$E2E_DIR/marker"
ls mk_d0220.\\\$\\\$\\\$ >"$E2E_DIR/parked" 2>&1
exit 0
SH
chmod +x "$E2E_DIR/fake-shell"
real_bin=$E2E_BIN
mkdir -p "$E2E_DIR/wrap" "$E2E_DIR/work"
cat >"$E2E_DIR/wrap/mosaikon" <<SH
#!/bin/sh
unset COMSPEC
export SHELL='$E2E_DIR/fake-shell'
cd '$E2E_DIR/work' && exec '$real_bin'
SH
chmod +x "$E2E_DIR/wrap/mosaikon"
E2E_BIN="$E2E_DIR/wrap/mosaikon"

start xterm-256color
keys P i c t u r e Down F1 F2
wait_for "a picture drawn" cell_is 2 9 "┐"
# Rows 1-24 with colours; tmux places its resets to the default colours as it likes.
coloured_picture() { t capture-pane -p -e -t app | sed -n '1,24p' | sed $'s/\e\\[39m//g; s/\e\\[49m//g'; }
before=$(coloured_picture)
keys M-x
wait_for "the quit box" row_contains 13 "Quit Mosaikon:"
keys S
wait_for "the shell ran" test -e "$E2E_DIR/marker"
wait_for "the picture back" row_is 1 "Picture"
wait_for "the status row back" row_contains 25 "Set:1"
after=$(coloured_picture)
[[ "$after" == "$before" ]] || fail "the picture did not come back cell for cell: $(diff <(echo "$before" | cat -v) <(echo "$after" | cat -v))"
grep -q 'mk_d0220' "$E2E_DIR/parked" || fail "the picture was not parked during the shell"
[[ ! -e "$E2E_DIR/work/mk_d0220.\$\$\$" ]] || fail "the parked picture was left behind"
expect_cursor 10,2

# Foreground 14 (yellow) on background 1 (blue): the next character shows it.
keys M-a
wait_for "the colour dialog" row_contains 2 "Available Foreground Colors"
keys 1 4 Enter 1 Enter
wait_for "the picture back after the dialog" row_is 1 "Picture"
keys x
wait_for "x typed" cell_is 2 10 x
row_colours 2 | grep -q $'\e\\[[0-9;]*m[^\e]*x' || fail "no colour on x"
x_sgr=$(row_colours 2 | grep -o $'\e\\[[0-9;]*m[^\e]*x' | tail -1 | sed 's/m.*/m/')
p_sgr=$(row_colours 1 | grep -o $'\e\\[[0-9;]*m[^\e]*Picture' | head -1 | sed 's/m.*/m/')
[[ "$x_sgr" != "$p_sgr" ]] || fail "x has the old colour"
[[ "$x_sgr" == *"48;5;19"* || "$x_sgr" == *"44"* ]] || fail "x is not on blue: $(printf '%q' "$x_sgr")"

keys M-x
wait_for "the quit box again" row_contains 13 "Quit Mosaikon:"
keys y
wait_for "the unsaved-changes question" row_contains 25 "[Q]uit anyway"
keys q
wait_for "Yes, then Q ends the program" has_exited
[[ "$(exit_status)" == 1 ]] || fail "exit status $(exit_status), expected 1"
[[ "$(pane_flag alternate_on)" == 0 ]] || fail "still on the alternate screen"
[[ "$(pane_flag cursor_flag)" == 1 ]] || fail "cursor left hidden"
wait_for "the banner still seen" row_contains 1 "Mosaikon"
echo "dialogs: ok"
