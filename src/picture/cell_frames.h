#pragma once
#include <span>
#include <vector>

#include "screen/cell.h"

namespace mosaikon {

// A picture's size: rows of cols cells, kept row after row.
struct CellFrame {
  int rows = 0;
  int cols = 0;
  friend bool operator==(const CellFrame&, const CellFrame&) = default;
};

// The cells of from that to leaves out: for each row both keep, those right of to's width,
// then the rows below to's height, whole.
std::vector<ScreenCell> CellsOutside(std::span<const ScreenCell> cells, CellFrame from,
                                     CellFrame to);
// The same cells put back, into cells of size from, in the order CellsOutside gave them.
void PutBackOutside(std::span<ScreenCell> cells, CellFrame from, CellFrame to,
                    std::span<const ScreenCell> outside);
// cells, of size from, made of size to in place: each cell keeps its row and column, those
// outside to go, new ones are fill.
void Reframe(std::vector<ScreenCell>& cells, CellFrame from, CellFrame to, ScreenCell fill);

}  // namespace mosaikon
