/*
 * Copies the picture's cells just right of the view and just under it out of the store, up to the
 * limits given. These cells are not on the screen, so the view need not be settled first.
 */
#include "picture/rows_below.h"

#include <algorithm>

namespace mosaikon {

RowsBelow RowsBelowOf(const PictureView& view, int most, int mostRight) {
  RowsBelow below;
  below.tall = view.Tall();
  below.shown = view.ShownCols();
  const PictureStore& store = view.Store();
  // The columns right of the screen's last exist only where the picture goes on.
  below.right = std::clamp(store.Width() - view.PictureCol(kScreenCols), 0, mostRight);
  const auto right = static_cast<size_t>(below.right);
  // The column number of the screen's last column, counted from 1, is also the index from 0 of the
  // column right of it.
  const auto past = static_cast<std::ptrdiff_t>(view.PictureCol(kScreenCols));
  below.beside.resize(static_cast<size_t>(kPictureRows) * right);
  for (int r = 1; r <= kPictureRows && right > 0; ++r) {
    const auto row = store.Row(view.PictureRow(r));
    std::copy_n(row.begin() + past, right,
                below.beside.begin() + static_cast<std::ptrdiff_t>((r - 1) * below.right));
  }
  const int first = view.Top() + kPictureRows;
  const int rows = std::clamp(store.Height() - first + 1, 0, most);
  const int width = below.Cols();
  // For a picture 60 columns wide this is 60 while width is 80, and the last 20 cells of each row
  // stay blank.
  const auto cols = static_cast<size_t>(view.ShownCols() + below.right);
  below.cells.assign(static_cast<size_t>(rows * width), PictureStore::kBlank);
  for (int r = 0; r < rows; ++r) {
    const auto row = store.Row(first + r);
    std::copy_n(row.begin() + view.Left() - 1, cols,
                below.cells.begin() + static_cast<std::ptrdiff_t>(r) * width);
  }
  return below;
}

}  // namespace mosaikon
