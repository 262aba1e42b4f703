#include "blocks/attribute_map.h"

namespace mosaikon {

void AttributeMap::Take(const Screen& screen) {
  for (int r = 1; r <= kPictureRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      attrs_[static_cast<size_t>((r - 1) * kScreenCols + c - 1)] =
          static_cast<uint8_t>(screen.ReadAttr(r, c));
    }
  }
}

void AttributeMap::Restore(Screen& screen) const {
  for (int r = 1; r <= kPictureRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) screen.FillAttr(r, c, 1, 1, At(r, c));
  }
}

void AttributeMap::Highlight(Screen& screen, const Block& block) const {
  // Repainting the whole picture each time also gives back what a shrinking block left.
  Restore(screen);
  screen.FillAttr(block.top, block.left, block.Height(), block.Width(), kHighlightAttr);
}

}  // namespace mosaikon
