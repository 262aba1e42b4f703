#!/usr/bin/env python3
"""Compares Mosaikon's cells of each art file, under the standard reading, with what the
peer renderer ansilove draws of the file itself: both are drawn by ansilove with its own
font (our cells as a binary screen), and rows 1-24 are compared cell by cell.

usage: compare_with_ansilove.py PEER_CELLS ART_DIR [EXPECTED_NOTE]
Exits 77 (skipped) when ansilove or the imaging module is missing. With EXPECTED_NOTE, the
files that disagree must be exactly those the note lists."""
import os
import re
import subprocess
import sys
import tempfile

try:
    from PIL import Image
except ImportError:
    # The system's interpreter has the Debian package even where another one comes first.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    print("python3-pil is not installed: comparison skipped")
    sys.exit(77)

CELL_W, CELL_H, ROWS, COLS = 8, 16, 24, 80


def ansilove(args, out):
    subprocess.run(["ansilove", "-q", "-f", "80x25", "-b", "8", "-o", out] + args,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return Image.open(out).convert("RGB")


BLACK = bytes(CELL_W * CELL_H * 3)


def cell(img, r, c):
    # Below or beside what the peer drew there is nothing: black, as our blank cells are.
    if (r + 1) * CELL_H > img.height or (c + 1) * CELL_W > img.width:
        return BLACK
    return img.crop((c * CELL_W, r * CELL_H, (c + 1) * CELL_W, (r + 1) * CELL_H)).tobytes()


def compare(peer_cells, path, work):
    ours_bin = os.path.join(work, "ours.bin")
    ice = subprocess.run([peer_cells, path, ours_bin], check=True, capture_output=True,
                         text=True).stdout.strip() == "ice"
    # The peer shows bright backgrounds only when told to, whatever the record says.
    ice_flag = ["-i"] if ice else []
    ref = ansilove(["-c", str(COLS), "-t", "ans"] + ice_flag + [path],
                   os.path.join(work, "ref.png"))
    ours = ansilove(["-c", str(COLS), "-t", "bin"] + ice_flag + [ours_bin],
                    os.path.join(work, "ours.png"))
    rows = []
    for r in range(ROWS):
        bad = [c for c in range(COLS) if cell(ref, r, c) != cell(ours, r, c)]
        if bad:
            rows.append((r + 1, len(bad)))
            if os.environ.get("COMPARE_SHOW"):
                print(f"  row {r + 1}: columns {[c + 1 for c in bad][:20]}")
    return rows, ref.width // CELL_W, ref.height // CELL_H


def main():
    if subprocess.run(["sh", "-c", "command -v ansilove"], capture_output=True).returncode:
        print("ansilove is not installed: comparison skipped")
        return 77
    peer_cells, art = sys.argv[1], sys.argv[2]
    expected = None
    if len(sys.argv) > 3:
        with open(sys.argv[3], encoding="utf-8") as note:
            expected = set(re.findall(r"^- `([^`]+)`", note.read(), re.M))
    files = sorted(os.path.join(d, f) for sub in ("ans", "asc", "avt")
                   for d, _, fs in os.walk(os.path.join(art, sub)) for f in fs)
    disagree = set()
    with tempfile.TemporaryDirectory() as work:
        for path in files:
            name = os.path.relpath(path, art)
            rows, width, height = compare(peer_cells, path, work)
            if rows:
                disagree.add(name)
                shown = ", ".join(f"{r}:{n}" for r, n in rows[:8])
                more = " ..." if len(rows) > 8 else ""
                print(f"DIFFERS {name} ({width}x{height} drawn) rows:cells {shown}{more}")
            else:
                print(f"agrees  {name}")
    print(f"{len(files) - len(disagree)} of {len(files)} files agree on rows 1-24")
    if expected is not None and disagree != expected:
        print("not in the note:", sorted(disagree - expected))
        print("in the note but agreeing now:", sorted(expected - disagree))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
