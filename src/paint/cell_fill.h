#pragma once
#include "paint/cell_grid.h"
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

}  // namespace mosaikon
