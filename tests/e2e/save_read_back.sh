#!/usr/bin/env bash
# What convert says about an output that will not load back as the picture, and what its
# exit status makes of it; PNG colours of the blink bit with and without iCE colours.
source "$(dirname "$0")/lib/tmux.sh"
work="$E2E_DIR/work"
mkdir -p "$work"
cd "$work"
python=/usr/bin/python3
[[ -x $python ]] || python=python3

# A screen image: row 1 holds "Hi" in yellow on blue, cell (2, 1) a blank that blinks on black.
"$python" - pic.bin <<'PY'
import sys
cells = bytearray(b" \x07" * 2000)
cells[0:4] = b"H\x1ei\x1e"
cells[160:162] = b" \x87"
open(sys.argv[1], "wb").write(bytes(cells))
PY

# AVATAR codes in a name the standard reading reads as ANSI: said, with the reading that
# would read it, and a failure only with --strict.
"$E2E_BIN" --read=standard convert --to avatar -o pic.txt pic.bin 2>err.txt ||
  fail "convert failed without --strict"
grep -q "^mosaikon: pic.txt: Saved.*cells.*(1, 1); exact under --read=mosaikon$" err.txt ||
  fail "the notice is missing or wrong: $(cat err.txt)"
status=0
"$E2E_BIN" --read=standard convert --strict --to avatar -o pic.txt pic.bin 2>err.txt || status=$?
[[ $status == 1 ]] || fail "--strict gave status $status"
grep -q "pic.bin: pic.txt: Saved" err.txt || fail "the failure does not say why: $(cat err.txt)"
# The same file under its own name reads back exactly: nothing said, status 0 with --strict.
"$E2E_BIN" --read=standard convert --strict --to avatar -o pic.avt pic.bin 2>err.txt ||
  fail "an exact output failed under --strict"
[[ ! -s err.txt ]] || fail "an exact output was reported: $(cat err.txt)"
"$E2E_BIN" convert --help | grep -q -- "--strict" || fail "--help does not name --strict"

# PNG: without iCE colours the blinking blank shows its own black background; with them the
# blink bit is the bright background, dark grey.
"$E2E_BIN" convert --to png -o plain.png pic.bin
"$E2E_BIN" --ice convert --to png -o ice.png pic.bin
"$python" - plain.png ice.png <<'PY' || fail "the blinking cell's background is wrong"
import sys
from PIL import Image
for name, want in zip(sys.argv[1:3], [(0, 0, 0), (85, 85, 85)]):
    image = Image.open(name).convert("RGB")
    pixels = {image.getpixel((x, 16 + y)) for x in range(9) for y in range(16)}
    assert pixels == {want}, (name, pixels)
    # The picture itself is untouched: the yellow on blue of row 1 is there in both.
    assert image.getpixel((4, 8)) in {(0, 0, 170), (255, 255, 85)}, image.getpixel((4, 8))
PY
echo "save read-back: ok"
