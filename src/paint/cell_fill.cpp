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
    // SameCell leaves the switch for the full comparison of character and attribute.
    case RegionRule::SameCell:
      break;
  }
  return a == b;
}

ScreenCell Painted(const CellFill& fill, ScreenCell cell) {
  // The two tests overlap on purpose: Both passes each of them and replaces the character and the
  // attribute.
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
  using Side = HalfBlocks::Side;
  // Each pixel is looked at as its left and right sides, so that ▌ and ▐ join the region
  // on the side that shows its colour.
  const int sides = 2 * pixels.Width();
  const auto sideOf = [](int index) { return index % 2 == 0 ? Side::Left : Side::Right; };
  const auto sideAt = [&](int index) {
    return pixels.SideAt(index % sides / 2, index / sides, sideOf(index));
  };
  if (!pixels.Inside(x, y)) return 0;
  const int start = pixels.SideAt(x, y, Side::Left);
  if (start == HalfBlocks::kWall || start == colour) return 0;
  const std::vector<int> region = FloodRegion(sides, pixels.Height(), 2 * x, y,
                                              [&](int index) { return sideAt(index) == start; });
  // Which cells are painted side by side is seen before any is painted.
  std::vector<int> sideways;
  std::vector<int> whole;
  for (const int index : region) {
    const int px = index % sides / 2;
    const int py = index / sides;
    if (pixels.SplitSideways(px, py)) {
      // Both pixels of the side are in the region: the upper one stands for them.
      if (py % 2 == 0) sideways.push_back(index);
    } else if (sideOf(index) == Side::Left) {
      whole.push_back(index);
    }
  }
  for (const int index : sideways) {
    pixels.SetSide(index % sides / 2, index / sides, sideOf(index), colour);
  }
  for (const int index : whole) pixels.SetPixel(index % sides / 2, index / sides, colour);
  // Two sides make a pixel.
  return static_cast<int>(region.size()) / 2;
}

}  // namespace mosaikon
