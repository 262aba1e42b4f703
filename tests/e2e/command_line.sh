#!/usr/bin/env bash
# The command line: a file opened at start, convert there and back, PNG and UTF-8 output,
# and what scripts rely on (exit statuses, a quiet standard error).
source "$(dirname "$0")/lib/tmux.sh"
art=$(cd "$(dirname "$0")/../data/art" && pwd)
work="$E2E_DIR/work"
mkdir -p "$work"
cd "$work"
export E2E_CWD="$work"
python=/usr/bin/python3
[[ -x $python ]] || python=python3

# A file named on the command line is open when the editor starts, its name offered at save.
cp "$art/ans/ko-alove.ans" "pic one.ans"
# The standard reading draws a 25th row: the status row says so, until the next key.
E2E_ARGS="'pic one.ans'" E2E_READY="Taller than the screen (25 rows" start xterm-256color
wait_for "the picture drawn" row_contains 1 "SSss⌐⌐,,"
keys M-s
wait_for "the save question" row_contains 25 "pic one.ans"
keys Escape
E2E_ARGS="'nothing here.ans'" E2E_READY="Cannot open" start xterm-256color
wait_for "the reason on the status row" row_contains 25 "Cannot open"
row_contains 25 "No such file or directory" || fail "the reason is missing"
keys x
wait_for "the key acting after the notice" row_is 1 "x"

# ANSI with a record into AVATAR and back: the same picture, the record kept.
"$E2E_BIN" --read=standard convert --to avatar -o k.avt -- "pic one.ans"
"$E2E_BIN" --read=standard convert --to ansi -o back.ans k.avt
"$E2E_BIN" --read=standard convert --to binary -o first.bin "pic one.ans"
"$E2E_BIN" --read=standard convert --to binary -o again.bin back.ans
tail -c 128 back.ans | grep -q '^SAUCE00' || fail "the record was not written back"
"$python" - first.bin again.bin <<'PY' || fail "the picture changed on the way there and back"
import sys
a, b = (open(n, "rb").read() for n in sys.argv[1:3])
for i in range(0, 3840, 2):
    # A blank's foreground colour is never seen.
    same = a[i] == b[i] and (a[i + 1] == b[i + 1] or (a[i] == 32 and a[i + 1] & 0xF0 == b[i + 1] & 0xF0))
    if not same:
        sys.exit("cell %d: %r %r" % (i // 2, a[i:i + 2], b[i:i + 2]))
PY

# PNG: the VGA font's 9 x 16 cells, and the colours of three cells.
printf '\e[2J\e[1;1H\e[44m \e[3;5H\e[41m \e[24;80H\e[42m ' >cells.ans
"$E2E_BIN" convert --to png -o cells.png cells.ans
"$python" - cells.png <<'PY' || fail "the picture's pixels are wrong"
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
assert image.size == (720, 384), image.size
for (row, col), rgb in {(1, 1): (0, 0, 170), (3, 5): (170, 0, 0), (24, 80): (0, 170, 0)}.items():
    got = image.getpixel(((col - 1) * 9 + 4, (row - 1) * 16 + 8))
    assert got == rgb, (row, col, got)
PY

# A real picture's PNG: every row of it, its blanks in their background colours, in three of
# those colours.
"$E2E_BIN" --read=standard convert --to binary -o real.bin "$art/ans/we-the409-67.ans"
"$E2E_BIN" --read=standard convert --to png -o real.png "$art/ans/we-the409-67.ans"
"$python" - real.bin real.png <<'PY' || fail "the real picture's pixels are wrong"
import sys
from PIL import Image
vga = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
       (170, 85, 0), (170, 170, 170)]
cells = open(sys.argv[1], "rb").read()
image = Image.open(sys.argv[2]).convert("RGB")
assert len(cells) == 4961 * 160, len(cells)
assert image.size == (720, 4961 * 16), image.size
chosen = {}
for i in range(0, 3840, 2):
    if cells[i] == 32:
        chosen.setdefault(cells[i + 1] >> 4 & 7, i // 2)
assert len(chosen) >= 3, chosen
for back, cell in list(chosen.items())[:3]:
    row, col = divmod(cell, 80)
    got = image.getpixel((col * 9 + 4, row * 16 + 8))
    assert got == vga[back], (row + 1, col + 1, got, vga[back])
PY

# show: the picture on standard output and nothing on standard error.
"$E2E_BIN" show "pic one.ans" >shown.txt 2>shown.err || fail "show failed"
[[ ! -s shown.err ]] || fail "show wrote to standard error: $(cat shown.err)"
grep -q 'SSss' shown.txt || fail "show wrote no picture"

# Bad usage: status 2 and a message; failed inputs counted.
set +e
"$E2E_BIN" convert --to gif x.ans 2>usage.err
status=$?
"$E2E_BIN" convert --to ansi -d out -- /dev/zero "$work" "pic one.ans" 2>failed.err
failed=$?
set -e
((status == 2)) || fail "bad usage ended with $status"
grep -q '^mosaikon: ' usage.err || fail "no message for bad usage"
((failed == 2)) || fail "two failed inputs ended with $failed"
[[ -s "out/pic one.ans" ]] || fail "the good input was not converted"
# Names with escape codes in them, on a terminal: the progress line and the errors show
# them, and the terminal's title stays as it was.
mkdir -p names
printf '\x89PNG not art' >"names/t"$'\e]2;owned\a'".ans"
printf 'ok' >"names/c"$'\e[2J\x9b'"1m.ans"
E2E_ARGS="convert --to ascii -d names-out -- names/*.ans" E2E_READY=never start xterm-256color
wait_for "convert to end" has_exited
[[ $(exit_status) == 1 ]] || fail "one failed input ended with $(exit_status)"
wait_for "the error shown with its codes made visible" \
  screen_contains 'names/t\x1b]2;owned\x07.ans: a PNG image, not a picture'
[[ $(t display -p -t app '#{pane_title}') != owned ]] || fail "a name set the terminal's title"
log_contains $'\e]2;owned' && fail "a name's escape code reached the terminal"
log_contains 'names/c\x1b[2J\x9b1m.ans' || fail "the progress line does not show the other name"

echo "command line: ok"
