#pragma once
#include <vector>

#include "picture/picture_view.h"
#include "screen/cell.h"

namespace mosaikon {

// The picture rows under the screen's, shown read-only on a terminal taller than the screen.
struct RowsBelow {
  // The picture goes on below the screen: the status row goes to the terminal's last line.
  bool tall = false;
  // Whole rows of kScreenCols cells, from the picture row under the screen's last one.
  std::vector<ScreenCell> cells;
  int Rows() const { return static_cast<int>(cells.size()) / kScreenCols; }
};

// At most most rows under the view's, as the store holds them, from the view's left column.
RowsBelow RowsBelowOf(const PictureView& view, int most);

}  // namespace mosaikon
