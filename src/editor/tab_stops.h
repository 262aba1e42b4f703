#pragma once
#include <array>
#include <cstddef>

#include "screen/cell.h"

namespace mosaikon {

// Whether each column 1-80 holds a tab stop (index 0 is column 1).
using TabStops = std::array<bool, kScreenCols>;

inline void DefaultTabStops(TabStops& stops) {
  stops.fill(false);
  for (int col = 10; col <= kScreenCols; col += 10) stops[static_cast<size_t>(col - 1)] = true;
}

}  // namespace mosaikon
