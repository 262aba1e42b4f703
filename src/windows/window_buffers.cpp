/*
 * Charges each buffer's bytes to the heap account separately from its cells, so a caller must give
 * back the same byte count it took.
 */
#include "windows/window_buffers.h"

#include "windows/fatal_error.h"

namespace mosaikon {

std::vector<ScreenCell> WindowBuffers::TakeBuffer(size_t cells, uint32_t bytes) {
  if (!heap_.Allocate(bytes)) fail_(kErrorHeap);
  return std::vector<ScreenCell>(cells);
}

void WindowBuffers::GiveBack(std::vector<ScreenCell>& buffer, uint32_t bytes) {
  heap_.Free(bytes);
  buffer = {};
}

void WindowBuffers::CheckHeap(uint32_t bytes) {
  if (!heap_.Allocate(bytes)) fail_(kErrorHeap);
  heap_.Free(bytes);
}

uint32_t WindowBuffers::LargestHeapBlock() {
  uint16_t low = 0;
  uint16_t high = 65535;
  uint16_t attempt = 65535;
  for (;;) {
    if (heap_.Allocate(attempt)) {
      heap_.Free(attempt);
      low = attempt;
    } else {
      high = attempt;
    }
    // Halves the gap between low, which fitted, and high, which did not; once the middle falls
    // back on low, low is the answer.
    attempt = static_cast<uint16_t>(low + (high - low) / 2);
    if (attempt <= low) return low;
  }
}

}  // namespace mosaikon
