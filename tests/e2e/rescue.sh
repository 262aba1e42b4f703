#!/usr/bin/env bash
# A signal or a lost terminal keeps unsaved changes: a new 4000-byte screen image, named on
# the standard error stream once the terminal is back. A long load gives way to the signal.
source "$(dirname "$0")/lib/tmux.sh"

cwd=$E2E_DIR/cwd
rescue_files() { compgen -G "$cwd/mosaikon-rescue-*.bin" || true; }
one_rescue_file() { [[ $(rescue_files | wc -l) == 1 ]]; }
# The image's cells of rows 1-24 as "character attribute" hex pairs.
image_rows() { head -c 3840 "$1" | od -An -v -tx1 -w160; }

# SIGHUP: the file holds the picture cell for cell, the terminal is sane again.
start xterm-256color
keys H i F1 Down F2
wait_for "the picture typed" cell_is 2 4 "┐"
kill -HUP "$(app_pid)"
wait_for "SIGHUP ends the program" has_exited
[[ "$(pane_flag alternate_on)" == 0 ]] || fail "still on the alternate screen"
[[ "$(pane_flag cursor_flag)" == 1 ]] || fail "cursor left hidden"
modes_restored || fail "terminal modes not restored"
one_rescue_file || fail "no single rescue file: $(rescue_files)"
file=$(rescue_files)
[[ $(stat -c %s "$file") == 4000 ]] || fail "the rescue file is not 4000 bytes"
[[ $(stat -c %a "$file") == 600 ]] || fail "the rescue file is readable by others"
screen_text | tr -d '\n' | grep -qF "kept in $file" || fail "the rescue file is not named after the terminal came back"
expected=$(printf 'H\x0fi\x0f\xda\x0f' | od -An -v -tx1)
[[ "$(head -c 6 "$file" | od -An -v -tx1)" == "$expected" ]] || fail "row 1 not as typed"
[[ "$(head -c 168 "$file" | tail -c 8 | od -An -v -tx1)" == "$(printf ' \x0f \x0f \x0f\xbf\x0f' | od -An -v -tx1)" ]] ||
  fail "row 2 not as typed"

# It loads back as the picture it was.
before=$(image_rows "$file")
start xterm-256color
keys M-l
wait_for "the file name prompt" row_contains 25 "Filename:"
keys -l "$file"
keys Enter
wait_for "the binary question" row_contains 25 "Is this a Binary File?"
keys y
wait_for "the rescued picture back" cell_is 2 4 "┐"
expect_cell 1 1 H
# No changes since that load: a signal now leaves nothing new.
kill -TERM "$(app_pid)"
wait_for "SIGTERM ends the program" has_exited
one_rescue_file || fail "a picture without changes was rescued: $(rescue_files)"
[[ "$(image_rows "$file")" == "$before" ]] || fail "the rescue file changed"

# A window open at the signal: the picture under it is kept, not the window.
rm -f "$cwd"/mosaikon-rescue-*.bin
start xterm-256color
keys A b c
wait_for "Abc typed" row_is 1 "Abc"
keys M-x
wait_for "the quit box" screen_contains "Quit Mosaikon"
kill -QUIT "$(app_pid)"
wait_for "SIGQUIT ends the program" has_exited
one_rescue_file || fail "SIGQUIT: no rescue file"
file=$(rescue_files)
[[ "$(head -c 3840 "$file" | tr -d '\000\017 ')" == "Abc" ]] || fail "SIGQUIT: the quit box went into the rescue file"

# The working directory will not take it: the home directory does.
rm -f "$cwd"/mosaikon-rescue-*.bin
mkdir -p "$E2E_DIR/home" "$E2E_DIR/locked" "$E2E_DIR/wrap"
real_bin=$E2E_BIN
printf '#!/bin/sh\ncd %q && HOME=%q exec %q\n' "$E2E_DIR/locked" "$E2E_DIR/home" "$real_bin" \
  >"$E2E_DIR/wrap/mosaikon"
chmod +x "$E2E_DIR/wrap/mosaikon"
chmod 555 "$E2E_DIR/locked"
if [[ -w "$E2E_DIR/locked" ]]; then
  echo "(running as root: the unwritable directory is left out)"
else
  E2E_BIN="$E2E_DIR/wrap/mosaikon"
  start xterm-256color
  keys Z
  wait_for "Z typed" cell_is 1 1 Z
  kill -HUP "$(app_pid)"
  wait_for "SIGHUP ends the program" has_exited
  compgen -G "$E2E_DIR/home/mosaikon-rescue-*.bin" >/dev/null || fail "nothing in the home directory"
  E2E_BIN=$real_bin
fi

# The terminal goes away under a program that ignores hang-ups (nohup): its input ends, the
# picture is kept all the same, and it ends as a hang-up would. With the standard error gone
# too, the message naming the file is in a note beside it.
rm -f "$cwd"/mosaikon-rescue-*.bin "$E2E_DIR/nohup-status"
printf '#!/bin/sh\ntrap "" HUP\n%q\necho $? >%q\n' "$real_bin" "$E2E_DIR/nohup-status" \
  >"$E2E_DIR/wrap/mosaikon"
E2E_BIN="$E2E_DIR/wrap/mosaikon"
start xterm-256color
keys N o h u p
wait_for "Nohup typed" row_is 1 "Nohup"
pid=$(app_pid)
t kill-server
wait_for "the program gone with its terminal" test ! -e "/proc/$pid"
one_rescue_file || fail "the closed terminal left no rescue file"
[[ "$(head -c 3840 "$(rescue_files)" | tr -d '\000\017 ')" == "Nohup" ]] || fail "the rescue file is not the picture"
wait_for "the ending's status" test -s "$E2E_DIR/nohup-status"
[[ $(cat "$E2E_DIR/nohup-status") == 129 ]] || fail "the lost terminal ended with $(cat "$E2E_DIR/nohup-status"), not 129"
note="$(rescue_files)"
note=${note%.bin}.txt
grep -qF "kept in $(rescue_files)" "$note" || fail "no note naming the rescue file: $(cat "$note" 2>&1)"
[[ $(stat -c %a "$note") == 600 ]] || fail "the note is readable by others"
rm -f "$note"
E2E_BIN=$real_bin

# SIGTERM during a 4 MB hostile load: the load stops, the program ends long before it
# would have read the file. What it has read is watched until it is gone.
rm -f "$cwd"/mosaikon-rescue-*.bin
python3 - "$cwd/hostile.avt" <<'PY'
import sys
unit = bytes([0x16, 0x0e])  # delete a character: the whole rest of the row redrawn
open(sys.argv[1], 'wb').write(unit * (2 << 20))
PY
size=$(stat -c %s "$cwd/hostile.avt")
start xterm-256color
keys M-l
wait_for "the file name prompt" row_contains 25 "Filename:"
keys -l hostile.avt
pid=$(app_pid)
keys Enter
loading() { (($(awk '/^rchar:/ {print $2}' "/proc/$pid/io") > 200000)); }
wait_for "the load under way" loading
kill -TERM "$pid"
last=0
while read_now=$(awk '/^rchar:/ {print $2}' "/proc/$pid/io" 2>/dev/null) && [[ -n "$read_now" ]]; do
  last=$read_now
  sleep 0.02
done
wait_for "SIGTERM ends the program during the load" has_exited
((last < size / 2)) || fail "the load ran on after SIGTERM: $last of $size bytes read"
modes_restored || fail "terminal modes not restored after the stopped load"
echo "rescue: ok"
