#pragma once
#include <array>
#include <cstdint>

#include "picture/block.h"
#include "screen/screen.h"

namespace mosaikon {

// The colours of the picture while a block is being marked: the highlight changes only
// attributes, and these put them back.
class AttributeMap {
 public:
  void Take(const Screen& screen);
  // Every cell of rows 1-24 gets its saved attribute again.
  void Restore(Screen& screen) const;
  // The cells of the block in the highlight colour, every other cell in its own.
  void Highlight(Screen& screen, const Block& block) const;

 private:
  uint8_t At(int row, int col) const {
    return attrs_[static_cast<size_t>((row - 1) * kScreenCols + col - 1)];
  }

  std::array<uint8_t, kPictureCells> attrs_{};
};

}  // namespace mosaikon
