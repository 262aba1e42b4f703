#pragma once
#include <cstdint>

#include "screen/cell.h"

namespace mosaikon {

// Where the cell operations read and write: video memory, or a buffer of the window
// library while it moves a window or holds a hidden one.
struct OutputTarget {
  ScreenCell* base = nullptr;  // cell (1,1)
  uint16_t outputPos = 0;      // byte offset of the output position from base; always even
  uint16_t size = 0;           // rows * cols * 2
  uint8_t rows = 0;
  uint8_t cols = 0;
};

}  // namespace mosaikon
