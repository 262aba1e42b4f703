/*
 * Lifts a rectangle of cells off the screen and writes it back at any corner, packed row after row
 * without gaps: a 3 x 10 block fills the first 30 cells of the array, and both directions pass
 * just that span.
 */
#include "blocks/block_buffer.h"

#include <span>

namespace mosaikon {

void BlockBuffer::Take(const Screen& screen, const Block& block) {
  height_ = block.Height();
  width_ = block.Width();
  screen.SaveRect(block.top, block.left, height_, width_,
                  std::span(cells_).first(static_cast<size_t>(height_ * width_)));
}

void BlockBuffer::PasteBlock(Screen& screen, int row, int col) const {
  // Whole cells, not text: a character 0 must not end the row.
  screen.RestoreRect(row, col, height_, width_,
                     std::span(cells_).first(static_cast<size_t>(height_ * width_)));
}

void EraseBlock(Screen& screen, const Block& block, uint8_t clearAttr) {
  screen.FillRect(block.top, block.left, block.Height(), block.Width(), clearAttr, ' ');
}

}  // namespace mosaikon
