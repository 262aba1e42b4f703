#!/usr/bin/env bash
# A tall picture on a terminal taller than the screen: the lines under the screen's 24 rows
# show the picture's next rows, the status row on the last line; they follow the view as it
# scrolls and an edit that moves rows, and the edge comes under the picture's last row.
source "$(dirname "$0")/lib/tmux.sh"
art=$(cd "$(dirname "$0")/../data/art" && pwd)
work="$E2E_DIR/work"
mkdir -p "$work"
cd "$work"
export E2E_CWD="$work"
cp "$art/ans/h7-bt16c.ans" h7.ans
"$E2E_BIN" --read=standard show h7.ans | sed 's/\x1b\[[0-9;]*m//g; s/ *$//' >rows.txt
# Terminal lines 25-39 against picture rows from first on.
below_is() {
  local first=$1 line
  for line in $(seq 25 39); do
    [[ "$(row "$line" | sed 's/ *$//')" == "$(sed -n "$((first + line - 25))p" rows.txt)" ]] || return 1
  done
}

E2E_ARGS="--read=standard h7.ans" E2E_READY="so I fixed it." start xterm-256color 80 40
keys Escape # the first key brings the status row
wait_for "the status row on the last line" row_contains 40 "Row 1/571"
wait_for "rows 25-39 under the screen" below_is 25
[[ "$(row 24 | sed 's/ *$//')" == "$(sed -n 24p rows.txt)" ]] || fail "row 24 is not the picture's"

keys PgDn
wait_for "the cursor to the screen's last row" row_contains 40 "Row 24/571"
keys PgDn
wait_for "a screen down" row_contains 40 "Row 48/571"
wait_for "rows 49-63 under the screen" below_is 49
keys Down
wait_for "a row on" row_contains 40 "Row 49/571"
wait_for "rows 50-64 under it" below_is 50
# Row 49 deleted: every row below comes a row up.
keys M-y
wait_for "rows 51-65 a row up" below_is 51

keys C-End
wait_for "the last row" row_contains 40 "Row 571/571"
wait_for "the edge under the picture" row_contains 25 "────────"
row_is 26 "" || fail "line 26 is not blank: $(row 26)"
