/*
 * Turns cursor keys into the two corners of a block, each picker looping until space, Escape or an
 * accepted L. The first moves only the cursor; the second saves the picture's colours, then
 * repaints the highlight after each movement key. Neither puts the colours back, so the caller has
 * to restore the map when the second pick is over.
 */
#include "blocks/block_marking.h"

#include <algorithm>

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
    switch (key) {
      case key::Up:
        row = std::max(row - 1, 1);
        break;
      case key::Down:
        row = std::min(row + 1, kPictureRows);
        break;
      case key::Left:
        col = std::max(col - 1, 1);
        break;
      case key::Right:
        col = std::min(col + 1, kScreenCols);
        break;
      case key::Home:
        col = 1;
        break;
      case key::End:
        col = kScreenCols;
        break;
      case key::PgUp:
        row = 1;
        break;
      case key::PgDn:
        row = kPictureRows;
        break;
      case ' ':
        return {PickResult::Corner, static_cast<int16_t>(row), static_cast<int16_t>(col)};
      case key::Esc:
        return {PickResult::Escape};
      default:
        // L without an earlier block falls to the continue, which skips PlaceCursor and waits for
        // the next key.
        if (IsLastBlockKey(key) && haveLastBlock) return {PickResult::LastBlock};
        continue;  // ignored
    }
    PlaceCursor(row, col);
  }
}

CornerPick BlockMarking::PickLowerRight(int16_t top, int16_t left, bool haveLastBlock) {
  // The corner that moves, held at or beyond the fixed one. From 5, 10, two Downs and two Rights
  // give rows 5-7 and columns 10-12, and PgUp brings the row back to 5.
  int b = top;
  int r = left;
  // Before the first highlight, or the map would keep that cell's highlight as its own colour.
  map_.Take(screen_);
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
        continue;
    }
    PlaceCursor(b, r);
    map_.Highlight(screen_, Block{top, left, static_cast<int16_t>(b), static_cast<int16_t>(r)});
  }
}

}  // namespace mosaikon
