/*
 * Changes the size of a row-after-row run of cells in place, and saves what a smaller size cuts
 * off so that it can be put back. CellsOutside and PutBackOutside both take their stretches from
 * EachOutside, so the saved cells need no positions kept with them. To undo a shrink, CellsOutside
 * runs before Reframe, and PutBackOutside after a second Reframe has brought the cells back to the
 * old size.
 */
#include "picture/cell_frames.h"

#include <algorithm>
#include <cstddef>

namespace mosaikon {

namespace {

size_t At(int row, int cols) {
  return static_cast<size_t>(row) * static_cast<size_t>(cols);
}

// Calls each(first, count) for the stretches outside to, in CellsOutside's order.
template <typename Each>
void EachOutside(CellFrame from, CellFrame to, Each each) {
  // From 3 rows of 4 to 2 rows of 3, the stretches are cell 3, cell 7, then cells 8 to 11.
  const int kept = std::min(from.rows, to.rows);
  if (from.cols > to.cols) {
    for (int r = 0; r < kept; ++r) {
      each(At(r, from.cols) + static_cast<size_t>(to.cols),
           static_cast<size_t>(from.cols - to.cols));
    }
  }
  if (from.rows > to.rows) each(At(to.rows, from.cols), At(from.rows - to.rows, from.cols));
}

}  // namespace

std::vector<ScreenCell> CellsOutside(std::span<const ScreenCell> cells, CellFrame from,
                                     CellFrame to) {
  std::vector<ScreenCell> outside;
  EachOutside(from, to, [&](size_t first, size_t count) {
    outside.insert(outside.end(), cells.begin() + static_cast<std::ptrdiff_t>(first),
                   cells.begin() + static_cast<std::ptrdiff_t>(first + count));
  });
  return outside;
}

void PutBackOutside(std::span<ScreenCell> cells, CellFrame from, CellFrame to,
                    std::span<const ScreenCell> outside) {
  auto next = outside.begin();
  EachOutside(from, to, [&](size_t first, size_t count) {
    std::copy_n(next, count, cells.begin() + static_cast<std::ptrdiff_t>(first));
    next += static_cast<std::ptrdiff_t>(count);
  });
}

void Reframe(std::vector<ScreenCell>& cells, CellFrame from, CellFrame to, ScreenCell fill) {
  const int kept = std::min(from.rows, to.rows);
  const auto it = [&](size_t at) { return cells.begin() + static_cast<std::ptrdiff_t>(at); };
  if (to.cols <= from.cols) {
    // Narrower: each kept row moves forward onto the rows before it.
    for (int r = 1; r < kept; ++r) {
      std::copy_n(it(At(r, from.cols)), to.cols, it(At(r, to.cols)));
    }
    // Cut first, so that what is left of the old rows goes and the next resize gives fill to every
    // cell after the kept rows.
    cells.resize(At(kept, to.cols));
    cells.resize(At(to.rows, to.cols), fill);
    return;
  }
  // Wider: the kept rows move back from the last, each followed by new cells.
  cells.resize(std::max(cells.size(), At(to.rows, to.cols)), fill);
  // Row r lands at or past its old start, so going from the last row leaves the earlier ones whole
  // until their turn.
  for (int r = kept - 1; r >= 0; --r) {
    const auto row = it(At(r, from.cols));
    std::copy_backward(row, row + from.cols, it(At(r, to.cols) + static_cast<size_t>(from.cols)));
    std::fill(it(At(r, to.cols) + static_cast<size_t>(from.cols)), it(At(r + 1, to.cols)), fill);
  }
  std::fill(it(At(kept, to.cols)), it(At(to.rows, to.cols)), fill);
  cells.resize(At(to.rows, to.cols));
}

}  // namespace mosaikon
