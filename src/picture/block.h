#pragma once
#include <cstdint>

#include "screen/cell.h"

namespace mosaikon {

// Black on light grey: the marked block while it grows, and the floating block.
constexpr uint8_t kHighlightAttr = 0x70;

// A marked rectangle of the picture, 1-based and inclusive. Every block handed on keeps
// 1 <= top <= bottom <= 24 and 1 <= left <= right <= 80. All -1 means no block yet.
struct Block {
  int16_t top = -1;
  int16_t left = -1;
  int16_t bottom = -1;
  int16_t right = -1;

  bool IsSet() const { return top != -1 && left != -1; }
  int Height() const { return bottom - top + 1; }
  int Width() const { return right - left + 1; }
  friend bool operator==(const Block&, const Block&) = default;
};

}  // namespace mosaikon
