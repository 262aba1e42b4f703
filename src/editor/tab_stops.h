#pragma once
#include <array>
#include <cstddef>

namespace mosaikon {

// Whether each column 1-80 holds a tab stop (index 0 is column 1).
using TabStops = std::array<bool, 80>;

inline void DefaultTabStops(TabStops& stops) {
  stops.fill(false);
  for (int col = 10; col <= 80; col += 10) stops[static_cast<size_t>(col - 1)] = true;
}

}  // namespace mosaikon
