#pragma once
#include <cstdint>

#include "picture/cell_grid.h"
#include "screen/screen.h"
#include "screen/video_state.h"

namespace mosaikon {

// Rows of cells as square pixels, the upper and lower half of each cell (two pixel rows a
// row), drawn with the half blocks, the full block and the blank in the cell's two colours.
// Colours are 0-15; a background above 7 needs iCE colours (the blink bit as a bright
// background).
class HalfBlocks {
 public:
  static constexpr uint8_t kUpper = 0xDF, kLower = 0xDC, kFull = 0xDB;
  static constexpr uint8_t kLeft = 0xDD, kRight = 0xDE;
  // What a fill sees in a cell of a character that is no block: nothing it may cross.
  static constexpr int kWall = -1;
  enum class Side { Left, Right };

  // The screen's rows 1-24: what draw mode paints on.
  explicit HalfBlocks(Screen& screen) : HalfBlocks(PictureRowsOf(screen), screen.Video()) {}
  // Any rows, such as the whole picture, under the screen's colours.
  HalfBlocks(CellGrid grid, const VideoState& video) : grid_(grid), video_(video) {}

  int Width() const { return grid_.Cols(); }
  int Height() const { return 2 * grid_.Rows(); }
  bool Inside(int x, int y) const { return x >= 0 && x < Width() && y >= 0 && y < Height(); }
  // The colour a pixel shows (0-based x, y). A cell of another character reads as its
  // background in both halves.
  int PixelAt(int x, int y) const;
  // Paints one pixel, keeping the other half of its cell. Without iCE colours only 0-7 can
  // be a background: where the other half is bright as well, it falls to its dark twin.
  void SetPixel(int x, int y, int colour);
  // The same for one cell, wherever it is: the colour its upper or lower half shows, and
  // the cell with that half painted.
  int HalfOf(ScreenCell cell, bool upper) const;
  ScreenCell WithHalf(ScreenCell cell, bool upper, int colour) const;

  // The colour the left or right side of a pixel shows, as a fill reads it: ▌ and ▐ show
  // one colour on each side, the other blocks and the blank the same on both; a cell of any
  // other character is kWall.
  int SideAt(int x, int y, Side side) const;
  // Whether the pixel's cell is ▌ or ▐, whose sides are painted apart.
  bool SplitSideways(int x, int y) const;
  // Paints one side of a ▌ or ▐ cell (both its pixels), keeping the other side as
  // SetPixel keeps the other half.
  void SetSide(int x, int y, Side side, int colour);

 private:
  bool Ice() const { return video_.iceColours; }
  // cell showing painted in the part that paintedShape covers and other in the rest
  // (otherShape covers that), the background kept where both are one colour.
  ScreenCell Composed(ScreenCell cell, int painted, int other, uint8_t paintedShape,
                      uint8_t otherShape) const;

  CellGrid grid_;
  const VideoState& video_;
};

}  // namespace mosaikon
