#pragma once
#include "draw/half_blocks.h"
#include "picture/cell_grid.h"
#include "screen/cell.h"

namespace mosaikon {

// What a fill puts into the cells of its region.
enum class FillWith { Character, Colour, Both };
// Which neighbours belong to the region of the cell the fill starts at.
enum class RegionRule { SameCell, SameColour, SameCharacter };

struct CellFill {
  FillWith with = FillWith::Both;
  RegionRule region = RegionRule::SameCell;
  ScreenCell paint;  // the character and the attribute to fill with
};

// Fills the region around row, col; the number of cells that changed.
int FillCells(CellGrid grid, int row, int col, const CellFill& fill);

// Paints colour (0-15) over the half-block pixels 4-connected to pixel (x, y) (0-based) that
// show its colour; the number of pixels painted. A cell of a character that is no block is
// a wall; ▌ and ▐ join on the side of the colour, and that side alone is painted.
int FillPixels(HalfBlocks& pixels, int x, int y, int colour);

}  // namespace mosaikon
