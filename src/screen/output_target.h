#pragma once
#include <cstdint>

#include "screen/cell.h"

namespace mosaikon {

// Where the cell operations read and write: video memory, or a buffer of the window
// library while it moves a window or holds a hidden one.
struct OutputTarget {
  ScreenCell* base = nullptr;  // cell (1,1)
  uint16_t outputPos = 0;      // cell index of the output position from base
  uint16_t size = 0;           // rows * cols * 2
  uint8_t rows = 0;
  uint8_t cols = 0;
};

// An output position kept in a target: indexes wrap at 32768 cells (a target holds fewer), so a
// position moved above the top or past the end reads back as it always has.
inline uint16_t OutputPosOf(int index) {
  return static_cast<uint16_t>(index & 0x7FFF);
}

}  // namespace mosaikon
