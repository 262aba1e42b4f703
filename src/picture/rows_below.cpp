#include "picture/rows_below.h"

#include <algorithm>

namespace mosaikon {

RowsBelow RowsBelowOf(const PictureView& view, int most) {
  RowsBelow below;
  below.tall = view.Tall();
  const PictureStore& store = view.Store();
  const int first = view.Top() + kPictureRows;
  const int rows = std::clamp(store.Height() - first + 1, 0, most);
  const int cols = view.ShownCols();
  below.cells.assign(static_cast<size_t>(rows) * kScreenCols, PictureStore::kBlank);
  for (int r = 0; r < rows; ++r) {
    const auto row = store.Row(first + r);
    std::copy_n(row.begin() + view.Left() - 1, cols,
                below.cells.begin() + static_cast<std::ptrdiff_t>(r) * kScreenCols);
  }
  return below;
}

}  // namespace mosaikon
