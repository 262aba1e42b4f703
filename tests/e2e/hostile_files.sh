#!/usr/bin/env bash
# What an unfriendly user or an unlucky machine puts in the way: a file-size limit is an
# error like any other and leaves nothing half written; a FIFO, socket or device given as
# a picture is refused at once.
source "$(dirname "$0")/lib/tmux.sh"
art=$(cd "$(dirname "$0")/../data/art" && pwd)
work="$E2E_DIR/work"
mkdir -p "$work"
cd "$work"
export E2E_CWD="$work"
python=/usr/bin/python3
[[ -x $python ]] || python=python3
leftovers() { compgen -G "$work/*.~*" || true; }

# The editor under a limit smaller than the picture: the reason on the status row, the old
# file as it was, and the editor still running; its end gives the terminal back.
cp "$art/ans/ko-alove.ans" old.ans
cp old.ans old.ans.orig
E2E_FILE_LIMIT=2 E2E_ARGS=old.ans E2E_READY="Alt-E switches" start xterm-256color
wait_for "the picture drawn" row_contains 1 "SSss⌐⌐,,"
keys M-s
wait_for "the save question" row_contains 25 "old.ans"
keys Enter
wait_for "the format question" row_contains 25 "SAVE AS:"
keys B
wait_for "the failure on the status row" row_contains 25 "NOT SAVED: old.ans: File too large"
cmp -s old.ans old.ans.orig || fail "the old file changed"
[[ -z "$(leftovers)" ]] || fail "left behind: $(leftovers)"
keys x
wait_for "the editor going on" cell_is 1 1 x
keys M-x
wait_for "the quit box" screen_contains "Quit Mosaikon"
keys y
# The save failed: the typed picture is still unsaved, and quitting asks about it.
wait_for "the unsaved-changes question" row_contains 25 "[Q]uit anyway"
keys q
wait_for "the end" has_exited
[[ "$(pane_flag alternate_on)" == 0 ]] || fail "still on the alternate screen"
[[ "$(pane_flag cursor_flag)" == 1 ]] || fail "cursor left hidden"
modes_restored || fail "terminal modes not restored"

# convert under the same limit: a counted failure with the reason, nothing left behind; a
# small output in the same run is still written.
printf 'small' >small.ans
set +e
(ulimit -f 2 && exec "$E2E_BIN" convert --to png -d out old.ans small.ans) 2>limit.err
status=$?
set -e
((status == 1)) || fail "convert under the limit ended with $status: $(cat limit.err)"
grep -q "old.ans: .*old.png: File too large" limit.err || fail "no reason given: $(cat limit.err)"
[[ ! -e out/old.png ]] || fail "a part PNG was left"
[[ -z "$(compgen -G "out/*.~*")" ]] || fail "left behind: $(compgen -G "out/*.~*")"
[[ -s out/small.png ]] || fail "the small picture was not converted"

# Names that are no plain file come back at once with their reason, in show, in convert
# (the other inputs still converted) and in the editor.
mkfifo fifo.ans
"$python" -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' sock.ans
for name in fifo.ans sock.ans /dev/zero; do
  set +e
  timeout 10 "$E2E_BIN" show "$name" >/dev/null 2>show.err
  status=$?
  set -e
  ((status == 1)) || fail "show $name ended with $status: $(cat show.err)"
  [[ $(wc -l <show.err) == 1 ]] || fail "show $name: not one line: $(cat show.err)"
done
grep -q "^mosaikon: /dev/zero: a device, not a picture$" show.err || fail "no reason: $(cat show.err)"
set +e
timeout 10 "$E2E_BIN" convert --to ansi -d batch fifo.ans small.ans sock.ans 2>batch.err
status=$?
set -e
((status == 2)) || fail "convert over a FIFO and a socket ended with $status: $(cat batch.err)"
grep -q "^mosaikon: fifo.ans: a FIFO, not a picture$" batch.err || fail "no reason: $(cat batch.err)"
grep -q "^mosaikon: sock.ans: a socket, not a picture$" batch.err || fail "no reason: $(cat batch.err)"
[[ -s batch/small.ans ]] || fail "the plain input was not converted"
E2E_ARGS=fifo.ans E2E_READY="Cannot open" start xterm-256color
row_contains 25 "Cannot open fifo.ans: a FIFO, not a picture" || fail "the editor gave no reason"
# A link another user planted in a sticky folder everyone may write to is not followed by
# convert -o nor by Alt-S; what it points at is untouched. Planting one takes root.
if ((EUID == 0)); then
  mkdir -m 1777 shared
  chown 4321:4321 shared
  printf 'root:x:0:0::/root:/bin/sh\n' >passwd
  cp passwd passwd.orig
  ln -s ../passwd shared/art.ans
  chown -h 5432:5432 shared/art.ans
  set +e
  "$E2E_BIN" convert --to ansi -o shared/art.ans small.ans 2>link.err
  status=$?
  set -e
  ((status == 1)) || fail "convert through a planted link ended with $status"
  grep -q "shared/art.ans: a link owned by another user" link.err || fail "no reason: $(cat link.err)"
  cmp -s passwd passwd.orig || fail "convert wrote through the planted link"
  E2E_ARGS=small.ans start xterm-256color
  keys M-s
  wait_for "the save question" row_contains 25 "small.ans"
  keys -l "shared/art.ans"
  keys Enter
  wait_for "the format question" row_contains 25 "SAVE AS:"
  keys S
  wait_for "the refusal" row_contains 25 "NOT SAVED: shared/art.ans: a link owned by another user"
  cmp -s passwd passwd.orig || fail "Alt-S wrote through the planted link"
  [[ -z "$(leftovers)$(compgen -G "shared/*.~*")" ]] || fail "left behind after the refusal"
fi
echo "hostile files: ok"
