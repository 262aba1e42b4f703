/*
 * Lets the user pick the two corners of a block with the keyboard, one loop per corner. Each loop
 * reads keys until Space, Esc or an accepted L ends it; the second also repaints the highlight
 * after each move and leaves it on the screen, so the caller has to restore the colours.
 */
#include "blocks/block_marking.h"

#include <algorithm>

#include "screen/cell_steps.h"

namespace mosaikon {

namespace {
bool IsLastBlockKey(KeyCode key) {
  return key == 'L' || key == 'l';
}
}  // namespace

void BlockMarking::PlaceCursor(int row, int col) {
  screen_.SetCursor(row, col);
  screen_.SetCursorShape(screen_.Video().underlineShape);
}

CornerPick BlockMarking::PickUpperLeft(bool haveLastBlock) {
  // The cursor is always on the picture in the edit loop; keep the corner there regardless.
  int row = std::clamp(screen_.CursorRow(), 1, kPictureRows);
  int col = std::clamp(screen_.CursorCol(), 1, kScreenCols);
  for (;;) {
    const KeyCode key = keyboard_.GetKey();
    if (StepOverCells(key, row, col, kScreenCols)) {
      PlaceCursor(row, col);
      continue;
    }
    if (key == ' ')
      return {PickResult::Corner, static_cast<int16_t>(row), static_cast<int16_t>(col)};
    if (key == key::Esc) return {PickResult::Escape};
    if (IsLastBlockKey(key) && haveLastBlock) return {PickResult::LastBlock};
    // Any other key is ignored.
  }
}

CornerPick BlockMarking::PickLowerRight(int16_t top, int16_t left, bool haveLastBlock) {
  int b = top;
  int r = left;
  map_.Take(screen_);
  // The block starts as the single corner cell, so the highlight is visible before any key is
  // pressed.
  map_.Highlight(screen_, Block{top, left, top, left});
  for (;;) {
    const KeyCode key = keyboard_.GetKey();
    switch (key) {
      case key::Down:
        b = std::min(b + 1, kPictureRows);
        break;
      case key::Right:
        r = std::min(r + 1, kScreenCols);
        break;
      case key::Up:
        // The upper-left corner is the lower limit: with top 5 and b 5, Up gives max(4, 5) = 5, so
        // bottom never comes above top. Left does the same for the columns.
        b = std::max(b - 1, int{top});
        break;
      case key::Left:
        r = std::max(r - 1, int{left});
        break;
      case key::End:
        r = kScreenCols;
        break;
      case key::PgDn:
        b = kPictureRows;
        break;
      case key::Home:
        r = left;
        break;
      case key::PgUp:
        b = top;
        break;
      case ' ':
        return {PickResult::Corner, static_cast<int16_t>(b), static_cast<int16_t>(r)};
      case key::Esc:
        return {PickResult::Escape};
      default:
        if (IsLastBlockKey(key) && haveLastBlock) return {PickResult::LastBlock};
        // Goes on to the next key without repainting, as neither corner has moved.
        continue;
    }
    PlaceCursor(b, r);
    map_.Highlight(screen_, Block{top, left, static_cast<int16_t>(b), static_cast<int16_t>(r)});
  }
}

}  // namespace mosaikon
