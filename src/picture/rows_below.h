#pragma once
#include <algorithm>
#include <vector>

#include "picture/block.h"
#include "picture/picture_view.h"
#include "screen/cell.h"

namespace mosaikon {

// The picture's cells a terminal larger than the screen shows read-only around it: the
// columns right of the screen's 80 beside rows 1-24, and the rows under row 24 (as wide as
// the screen and those columns together).
struct RowsBelow {
  // The picture goes on below the screen: the status row goes to the terminal's last line.
  bool tall = false;
  // How many picture columns are shown right of the screen's (0: none).
  int right = 0;
  // How many of the screen's columns show the picture: fewer for a narrow one, with the
  // edge right of its last.
  int shown = kScreenCols;
  // The screen areas (rows and columns from 1) windows cover: right of a narrow picture
  // they show what the screen holds there.
  std::vector<Block> covered;
  // For rows 1-24, the right cells of each, row after row.
  std::vector<ScreenCell> beside;
  // Whole rows of Cols() cells, from the picture row under the screen's last one.
  std::vector<ScreenCell> cells;
  int Cols() const { return kScreenCols + right; }
  int Rows() const { return static_cast<int>(cells.size()) / Cols(); }
  const ScreenCell* Beside(int screenRow) const {
    return beside.data() + static_cast<size_t>(screenRow - 1) * static_cast<size_t>(right);
  }
};

// Whether a cell at column col (from 0) of rows 1-24 or of the rows below, with shown
// columns of picture on the screen, is right of a narrow picture: the blank the view leaves
// there, not something drawn over it.
inline bool OutsidePicture(int col, int shown, ScreenCell cell) {
  return col >= shown && cell == PictureStore::kBlank;
}
// Whether a cell at row and col (from 0) lies in one of areas.
inline bool Covered(const std::vector<Block>& areas, int row, int col) {
  return std::any_of(areas.begin(), areas.end(), [&](const Block& a) {
    return row + 1 >= a.top && row + 1 <= a.bottom && col + 1 >= a.left && col + 1 <= a.right;
  });
}

// At most most rows under the view's and most right columns right of it, as the store
// holds them, from the view's left column.
RowsBelow RowsBelowOf(const PictureView& view, int most, int mostRight = 0);

}  // namespace mosaikon
