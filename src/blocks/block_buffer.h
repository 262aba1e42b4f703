#pragma once
#include <array>

#include "picture/block.h"
#include "screen/screen.h"

namespace mosaikon {

// The cells of the block being copied, moved or filled, row after row, height x width of
// them. Every cell counts, character 0 and attribute 0 included.
class BlockBuffer {
 public:
  // Fills the buffer from the block's place on the screen.
  void Take(const Screen& screen, const Block& block);
  // Writes the buffer into the picture with its upper-left cell at row, col; characters and
  // attributes replace the picture's, nothing else changes.
  void PasteBlock(Screen& screen, int row, int col) const;

  int Height() const { return height_; }
  int Width() const { return width_; }
  ScreenCell& At(int row, int col) { return cells_[Index(row, col)]; }
  const ScreenCell& At(int row, int col) const { return cells_[Index(row, col)]; }

 private:
  size_t Index(int row, int col) const { return static_cast<size_t>(row * width_ + col); }

  std::array<ScreenCell, kPictureCells> cells_{};
  int height_ = 0;
  int width_ = 0;
};

// Every cell of the block becomes a blank in the given colour.
void EraseBlock(Screen& screen, const Block& block, uint8_t clearAttr);

}  // namespace mosaikon
