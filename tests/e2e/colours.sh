#!/usr/bin/env bash
# The colours a terminal with eight or sixteen colours shows: every PC foreground, every
# background and blink, with and without iCE colours, as tmux holds them for the cells.
source "$(dirname "$0")/lib/tmux.sh"

python=/usr/bin/python3
[[ -x $python ]] || python=python3

# A screen image: row 1 the sixteen foregrounds on black (A-P), row 2 light grey on the
# eight backgrounds (a-h), row 3 the same backgrounds with the blink bit (0-7).
mkdir -p "$E2E_DIR/cwd"
"$python" - "$E2E_DIR/cwd/colours.bin" <<'PY'
import sys
cells = [(0x20, 0x07)] * 2000
for i in range(16):
    cells[i] = (ord("A") + i, i)
for i in range(8):
    cells[80 + i] = (ord("a") + i, i << 4 | 0x07)
    cells[160 + i] = (ord("0") + i, 0x80 | i << 4 | 0x07)
open(sys.argv[1], "wb").write(bytes(b for cell in cells for b in cell))
PY

# Each cell of rows 1-3 that is not a blank, as "character foreground background bold blink",
# the colours as ANSI numbers 0-15, from what capture-pane -e gives.
shown_cells() {
  t capture-pane -p -e -t app | sed -n 1,3p | "$python" -c '
import re, sys
for line in sys.stdin.read().split("\n"):
    fg, bg, bold, blink = 7, 0, 0, 0
    for sgr, ch in re.findall(r"\x1b\[([0-9;]*)m|(.)", line):
        if ch:
            if ch != " ":
                print(ch, fg, bg, bold, blink)
            continue
        for p in [int(n or 0) for n in sgr.split(";")]:
            if p == 0: fg, bg, bold, blink = 7, 0, 0, 0
            elif p == 1: bold = 1
            elif p == 5: blink = 1
            elif p == 22: bold = 0
            elif p == 25: blink = 0
            elif 30 <= p <= 37: fg = p - 30
            elif 40 <= p <= 47: bg = p - 40
            elif 90 <= p <= 97: fg = p - 90 + 8
            elif 100 <= p <= 107: bg = p - 100 + 8
            elif p == 39: fg = 7
            elif p == 49: bg = 0
            else: print("unexpected SGR", p)
'
}

# The ANSI colour of each PC colour: blue and red, cyan and brown trade places.
ansi=(0 4 2 6 1 5 3 7)
# expected COLOURS ICE: the cells as a terminal of that many colours should show them.
expected() {
  local colours=$1 ice=$2 i
  local letters=ABCDEFGHIJKLMNOP lower=abcdefgh
  for i in {0..15}; do
    local a=$((ansi[i & 7] + (i & 8)))
    if ((colours == 8)); then
      echo "${letters:i:1} $((a & 7)) 0 $((i >= 8)) 0"
    else
      echo "${letters:i:1} $a 0 0 0"
    fi
  done
  for i in {0..7}; do echo "${lower:i:1} 7 ${ansi[i]} 0 0"; done
  for i in {0..7}; do
    if ((ice == 0)); then
      echo "$i 7 ${ansi[i]} 0 1"
    elif ((colours == 16)); then
      echo "$i 7 $((ansi[i] + 8)) 0 0"
    else
      # Eight colours have no bright backgrounds: the blink bit is not shown.
      echo "$i 7 ${ansi[i]} 0 0"
    fi
  done
}

for run in "xterm 8 0" "xterm 8 1" "xterm-16color 16 0" "xterm-16color 16 1"; do
  read -r term colours ice <<<"$run"
  E2E_ARGS="--image colours.bin"
  ((ice == 0)) || E2E_ARGS="--ice $E2E_ARGS"
  start "$term"
  wait_for "the picture under $term" row_contains 1 "ABCDEFGHIJKLMNOP"
  diff <(expected "$colours" "$ice") <(shown_cells) >"$E2E_DIR/diff" ||
    fail "colours under TERM=$term, iCE $ice (expected < > shown):
$(cat "$E2E_DIR/diff")"
done
echo "colours: PASS"
