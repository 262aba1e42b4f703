/*
 * Reads keys as single characters and echoes characters into the screen's cells. A scan code waits
 * in pendingScan_ between two reads, so a caller that gets 0 must read again at once, or the next
 * read returns a stale code.
 */
#include "dialogs/console.h"

#include "files/control_codes.h"

namespace mosaikon {

uint8_t Console::ReadKeyChar() {
  if (pendingScan_) {
    uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return scan;
  }
  KeyCode key = keyboard_.GetKey();
  if (CharOf(key) == 0) {
    pendingScan_ = ScanOf(key);
    return 0;
  }
  return CharOf(key);
}

void Console::WriteChar(uint8_t c) {
  int row = screen_.CursorRow();
  int col = screen_.CursorCol();
  switch (c) {
    case kBell:  // the bell has nothing to show
      return;
    case kBackspace:
      if (col > 1) --col;
      break;
    case kLineFeed:
      if (row < kScreenRows) ++row;
      break;
    case kCarriageReturn:
      col = 1;
      break;
    default:
      if (row > kScreenRows || col > kScreenCols) return;  // cursor off the screen
      screen_.CellAt(row, col).ch = c;
      if (++col > kScreenCols) {
        // Nothing scrolls: after the bottom right cell the cursor returns to column 1 of the same
        // row.
        col = 1;
        if (row < kScreenRows) ++row;
      }
  }
  screen_.SetCursor(row, col);
}

}  // namespace mosaikon
