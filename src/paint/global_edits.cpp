#include "paint/global_edits.h"

#include <utility>

#include "draw/cell_twins.h"
#include "files/read_back.h"

namespace mosaikon {

namespace {
// Calls change(cell) for each cell of the block; counts the cells that differ after it.
template <typename Change>
int EachCell(CellGrid grid, const Block& block, Change change) {
  int changed = 0;
  for (int r = block.top; r <= block.bottom; ++r) {
    for (int c = block.left; c <= block.right; ++c) {
      ScreenCell& cell = grid.At(r, c);
      const ScreenCell old = cell;
      change(cell);
      if (cell != old) ++changed;
    }
  }
  return changed;
}

// Turns the block over: each cell takes the cell at partner(row, col) as it was before,
// its character turned by the twin map. Partners are swapped in place, each pair once, so
// the whole picture costs no copy of it.
template <typename Partner>
int TurnOver(CellGrid grid, const Block& block, const TwinMap& twins, Partner partner) {
  int changed = 0;
  const auto turn = [&](ScreenCell& cell, ScreenCell from) {
    const ScreenCell turned{twins[from.ch], from.attr};
    if (turned != cell) ++changed;
    cell = turned;
  };
  for (int r = block.top; r <= block.bottom; ++r) {
    for (int c = block.left; c <= block.right; ++c) {
      const auto [pr, pc] = partner(r, c);
      if (std::pair{pr, pc} < std::pair{r, c}) continue;  // its pair was turned already
      ScreenCell& cell = grid.At(r, c);
      ScreenCell& other = grid.At(pr, pc);
      const ScreenCell was = cell;
      turn(cell, other);
      if (&other != &cell) turn(other, was);
    }
  }
  return changed;
}
}  // namespace

int ReplaceCharacter(CellGrid grid, const Block& block, uint8_t from, uint8_t to) {
  return EachCell(grid, block, [&](ScreenCell& cell) {
    if (cell.ch == from) cell.ch = to;
  });
}

ReplaceCount ReplaceColour(CellGrid grid, const Block& block, ColourPart part, uint8_t from,
                           uint8_t to, bool ice) {
  // With iCE colours the blink bit is the bright half of the background.
  const uint8_t mask = part == ColourPart::Foreground   ? 0x0F
                       : part == ColourPart::Background ? (ice ? 0xF0 : 0x70)
                                                        : 0xFF;
  ReplaceCount count;
  const int changed = EachCell(grid, block, [&](ScreenCell& cell) {
    if ((cell.attr & mask) != (from & mask)) return;
    const ScreenCell old = cell;
    cell.attr = static_cast<uint8_t>((cell.attr & ~mask) | (to & mask));
    if (cell != old && LooksTheSame(old, cell, ice)) ++count.unseen;
  });
  count.changed = changed - count.unseen;
  return count;
}

SwapCount SwapForeAndBack(CellGrid grid, const Block& block, bool ice) {
  SwapCount count;
  count.changed = EachCell(grid, block, [&](ScreenCell& cell) {
    const int fore = cell.attr & 0x0F;
    if (ice) {
      const int back = cell.attr >> 4;  // the blink bit is the bright half of it
      cell.attr = static_cast<uint8_t>(fore << 4 | back);
      return;
    }
    const int back = (cell.attr >> 4) & 0x07;
    // Shifted up four bits, a bright foreground would set the blink bit, so the cell is left. 0x97
    // passes and becomes 0xF1, still blinking.
    if (fore > 7) {
      ++count.left;
      return;
    }
    cell.attr = static_cast<uint8_t>((cell.attr & 0x80) | fore << 4 | back);
  });
  return count;
}

int MirrorBlock(CellGrid grid, const Block& block) {
  static const TwinMap kTwins = BuildTwinMap(MirrorTwins());
  return TurnOver(grid, block, kTwins, [&](int r, int c) {
    // With columns 3 to 7, column 4 pairs with 6 and the middle one, 5, with itself.
    return std::pair{r, block.left + block.right - c};
  });
}

int FlipBlock(CellGrid grid, const Block& block) {
  static const TwinMap kTwins = BuildTwinMap(FlipTwins());
  return TurnOver(grid, block, kTwins, [&](int r, int c) {
    return std::pair{block.top + block.bottom - r, c};
  });
}

}  // namespace mosaikon
