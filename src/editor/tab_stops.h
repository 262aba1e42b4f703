#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace mosaikon {

// One flag per column 1-80 (index 0 is column 1).
using TabStops = std::array<uint8_t, 80>;

inline void DefaultTabStops(TabStops& stops) {
  stops.fill(0);
  for (int col = 10; col <= 80; col += 10) stops[static_cast<size_t>(col - 1)] = 1;
}

}  // namespace mosaikon
