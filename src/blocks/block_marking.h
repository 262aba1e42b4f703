#pragma once
#include <cstdint>

#include "blocks/attribute_map.h"
#include "picture/block.h"
#include "screen/keyboard.h"
#include "screen/screen.h"

namespace mosaikon {

// What a corner pick ended with.
enum class PickResult { Escape, Corner, LastBlock };
struct CornerPick {
  PickResult result;
  int16_t row = 0;  // the corner, when one was picked
  int16_t col = 0;
};

// Picking the two corners of a block with the cursor keys, the block highlighted while the
// second corner moves.
class BlockMarking {
 public:
  BlockMarking(Screen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}

  // From the cursor position; "L" counts only when haveLastBlock.
  CornerPick PickUpperLeft(bool haveLastBlock);
  // From the upper-left corner; the block never gets smaller than that one cell.
  CornerPick PickLowerRight(int16_t top, int16_t left, bool haveLastBlock);

  void TakeAttributeMap() { map_.Take(screen_); }
  void RestoreAttributeMap() { map_.Restore(screen_); }
  // The block highlighted over the colours of the map last taken.
  void ShowBlock(const Block& block) { map_.Highlight(screen_, block); }

 private:
  void PlaceCursor(int row, int col);

  Screen& screen_;
  Keyboard& keyboard_;
  AttributeMap map_;
};

}  // namespace mosaikon
