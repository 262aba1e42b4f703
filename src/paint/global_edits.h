#pragma once
#include <cstdint>

#include "picture/block.h"
#include "picture/cell_grid.h"

namespace mosaikon {

// The changes Alt-G makes to every cell of a block of a grid; each gives the number of cells
// that changed.

int ReplaceCharacter(CellGrid grid, const Block& block, uint8_t from, uint8_t to);

// Which part of an attribute a colour replacement compares and sets.
enum class ColourPart {
  Foreground,  // bits 0-3
  Background,  // bits 4-6, the blink bit staying; with iCE colours bits 4-7
  Attribute,   // the whole byte, blink included
};
// The cells whose colour changed in a way that shows, and apart from them the blanks that
// took a foreground they do not show (or, with ice, a blink bit that is their background).
struct ReplaceCount {
  int changed = 0;
  int unseen = 0;
};
ReplaceCount ReplaceColour(CellGrid grid, const Block& block, ColourPart part, uint8_t from,
                           uint8_t to, bool ice = false);

// Foreground and background change places where the result is a colour the picture can
// show: a bright foreground becomes a bright background only with iCE colours (where the
// blink bit is that brightness); other cells stay and are counted as left.
struct SwapCount {
  int changed = 0;
  int left = 0;
};
SwapCount SwapForeAndBack(CellGrid grid, const Block& block, bool ice);

// Left to right and top to bottom, each character that has a twin turned with it.
int MirrorBlock(CellGrid grid, const Block& block);
int FlipBlock(CellGrid grid, const Block& block);

}  // namespace mosaikon
