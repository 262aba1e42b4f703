#include "paint/cell_fill.h"

#include "paint/flood_region.h"

namespace mosaikon {

namespace {
bool Alike(RegionRule rule, ScreenCell a, ScreenCell b) {
  switch (rule) {
    case RegionRule::SameColour:
      return a.attr == b.attr;
    case RegionRule::SameCharacter:
      return a.ch == b.ch;
    case RegionRule::SameCell:
      break;
  }
  return a == b;
}

ScreenCell Painted(const CellFill& fill, ScreenCell cell) {
  if (fill.with != FillWith::Colour) cell.ch = fill.paint.ch;
  if (fill.with != FillWith::Character) cell.attr = fill.paint.attr;
  return cell;
}
}  // namespace

int FillCells(CellGrid grid, int row, int col, const CellFill& fill) {
  if (!grid.Holds(row, col)) return 0;
  const std::span<ScreenCell> cells = grid.cells;
  const ScreenCell start = grid.At(row, col);
  const std::vector<int> region = FloodRegion(
      grid.Cols(), grid.Rows(), col - 1, row - 1,
      [&](int index) { return Alike(fill.region, cells[static_cast<size_t>(index)], start); });
  int changed = 0;
  for (const int index : region) {
    ScreenCell& cell = cells[static_cast<size_t>(index)];
    const ScreenCell painted = Painted(fill, cell);
    if (painted != cell) ++changed;
    cell = painted;
  }
  return changed;
}

int FillPixels(HalfBlocks& pixels, int x, int y, int colour) {
  if (!pixels.Inside(x, y)) return 0;
  const int start = pixels.PixelAt(x, y);
  if (start == colour) return 0;
  const int width = pixels.Width();
  const std::vector<int> region = FloodRegion(width, pixels.Height(), x, y, [&](int index) {
    return pixels.PixelAt(index % width, index / width) == start;
  });
  for (const int index : region) pixels.SetPixel(index % width, index / width, colour);
  return static_cast<int>(region.size());
}

}  // namespace mosaikon
