/*
 * Reads and paints parts of character cells as colours worked out from the cell's character and
 * attribute each time, so no colours are stored here. A 0-based pixel is checked with Inside and
 * then turned into a 1-based cell. Painting first reads the colour of the part to keep, then
 * Composed picks the character and attribute that show both.
 */
#include "draw/half_blocks.h"

namespace mosaikon {

namespace {
constexpr uint8_t kBlink = 0x80;

bool Blank(uint8_t ch) {
  return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}
}  // namespace

int HalfBlocks::PixelAt(int x, int y) const {
  if (!Inside(x, y)) return 0;
  return HalfOf(grid_.At(y / 2 + 1, x + 1), y % 2 == 0);
}

int HalfBlocks::HalfOf(ScreenCell cell, bool upper) const {
  const int fore = cell.attr & 0x0F;
  // Without iCE colours the top bit is no part of the colour: attribute 0x9F gives background 1,
  // with them 9.
  int back = (cell.attr >> 4) & 0x07;
  if (Ice() && (cell.attr & kBlink) != 0) back += 8;
  switch (cell.ch) {
    case kFull:
      return fore;
    case kUpper:
      return upper ? fore : back;
    case kLower:
      return upper ? back : fore;
    default:
      return back;
  }
}

int HalfBlocks::SideAt(int x, int y, Side side) const {
  if (!Inside(x, y)) return kWall;
  const ScreenCell& cell = grid_.At(y / 2 + 1, x + 1);
  switch (cell.ch) {
    case kFull:
    case kUpper:
    case kLower:
      return PixelAt(x, y);
    case kLeft:
    case kRight: {
      // The character's own side shows the foreground.
      const bool fore = (cell.ch == kLeft) == (side == Side::Left);
      return fore ? cell.attr & 0x0F : PixelAt(x, y);
    }
    default:
      // PixelAt would give a letter's background and let a fill run through the letter, so only
      // blanks get that answer.
      return Blank(cell.ch) ? PixelAt(x, y) : kWall;
  }
}

bool HalfBlocks::SplitSideways(int x, int y) const {
  if (!Inside(x, y)) return false;
  const uint8_t ch = grid_.At(y / 2 + 1, x + 1).ch;
  return ch == kLeft || ch == kRight;
}

ScreenCell HalfBlocks::Composed(ScreenCell cell, int painted, int other, uint8_t paintedShape,
                                uint8_t otherShape) const {
  if (other == painted) {
    // Both parts alike: the full block; the background stays as it was, but never blinks.
    const uint8_t keep = static_cast<uint8_t>(cell.attr & (Ice() ? 0xF0 : 0x70));
    return ScreenCell{kFull, static_cast<uint8_t>(keep | painted)};
  }
  const int backs = Ice() ? 16 : 8;
  int fore = painted;
  int back = other;
  uint8_t shape = paintedShape;
  // With 8 backgrounds, painting 4 beside 12 swaps the colours and the shape, giving 0x4C.
  // Painting 12 beside 10 leaves no dark colour to put behind, so 10 becomes 2, giving 0x2C. With
  // 16 backgrounds neither happens, as colours end at 15.
  if (other >= backs) {
    if (painted < backs) {
      // The other part in front, the painted colour behind it.
      fore = other;
      back = painted;
      shape = otherShape;
    } else {
      back = other - 8;  // the painted colour wins; the other falls to its dark twin
    }
  }
  // The background's bits as the attribute holds them.
  const auto backBits = static_cast<uint8_t>(((back & 7) << 4) | (back >= 8 ? kBlink : 0));
  return ScreenCell{shape, static_cast<uint8_t>(backBits | static_cast<uint8_t>(fore))};
}

void HalfBlocks::SetPixel(int x, int y, int colour) {
  if (!Inside(x, y)) return;
  ScreenCell& cell = grid_.At(y / 2 + 1, x + 1);
  cell = WithHalf(cell, y % 2 == 0, colour);
}

ScreenCell HalfBlocks::WithHalf(ScreenCell cell, bool upper, int colour) const {
  // A letter reads as its background in both halves, so painting one half replaces the letter with
  // a block.
  const int other = HalfOf(cell, !upper);
  return Composed(cell, colour & 0x0F, other, upper ? kUpper : kLower, upper ? kLower : kUpper);
}

void HalfBlocks::SetSide(int x, int y, Side side, int colour) {
  if (!Inside(x, y)) return;
  const bool left = side == Side::Left;
  const int other = SideAt(x, y, left ? Side::Right : Side::Left);
  // kWall is -1, which Composed would take for a background colour.
  if (other == kWall) return;
  ScreenCell& cell = grid_.At(y / 2 + 1, x + 1);
  cell = Composed(cell, colour & 0x0F, other, left ? kLeft : kRight, left ? kRight : kLeft);
}

}  // namespace mosaikon
