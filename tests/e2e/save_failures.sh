#!/usr/bin/env bash
# Saves that cannot be made fail in the open: a file-size limit is an error like any other,
# nothing half written is left behind, and the program goes on (or ends) as it should.
source "$(dirname "$0")/lib/tmux.sh"
art=$(cd "$(dirname "$0")/../data/art" && pwd)
work="$E2E_DIR/work"
mkdir -p "$work"
cd "$work"
export E2E_CWD="$work"
leftovers() { compgen -G "$work/*.~*" || true; }

# The editor under a limit smaller than the picture: the reason on the status row, the old
# file as it was, and the editor still running; its end gives the terminal back.
cp "$art/ans/ko-alove.ans" old.ans
cp old.ans old.ans.orig
E2E_FILE_LIMIT=2 E2E_ARGS=old.ans start xterm-256color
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
echo "save failures: ok"
