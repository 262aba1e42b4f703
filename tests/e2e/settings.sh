#!/usr/bin/env bash
# The settings file: its choices at start (the mouse, the clear colour, Enter at the save
# menu), a bad line named on the status row, a file others may write left aside.
source "$(dirname "$0")/lib/tmux.sh"

mkdir -p "$XDG_CONFIG_HOME/mosaikon"
settings=$XDG_CONFIG_HOME/mosaikon/settings
printf 'mouse = off\nfoo = 1\nclear-colour = 1\nsave-format = avatar\n' >"$settings"
chmod 600 "$settings"

E2E_READY="unknown key" start xterm-256color
wait_for "the bad line named" row_contains 25 "settings line 2: unknown key 'foo'"
[[ "$(pane_flag mouse_any_flag)" == 0 ]] || fail "the mouse asked for"
[[ "$(row_colours 1)" == *$'\e[48;5;19m'* ]] || fail "not blue: $(row_colours 1 | cat -v)"
# The key that ends the notice acts as always.
keys x
wait_for "x typed" cell_is 1 1 x
keys M-s
wait_for "the name asked" row_contains 25 "Filename:"
keys -l pic.avt
keys Enter
wait_for "Enter offered" row_contains 25 "[C] Array [Enter] Avatar"
keys Enter
wait_for "the clear-screen question" row_contains 25 "CLEAR SCREEN"
keys n
wait_for "the file" test -s "$E2E_DIR/cwd/pic.avt"
[[ "$(head -c 4 "$E2E_DIR/cwd/pic.avt")" == $'\x16\x01\x0fx' ]] ||
  fail "not AVATAR: $(od -c "$E2E_DIR/cwd/pic.avt" | head -2)"

# Others may write to it: left aside whole, said why.
chmod 620 "$settings"
E2E_READY="left aside" start xterm-256color
wait_for "the file left aside" row_contains 25 "others may write to it"
[[ "$(pane_flag mouse_any_flag)" == 1 ]] || fail "the mouse not asked for"
echo "settings: ok"
