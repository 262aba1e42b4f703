#include "draw/half_blocks.h"

namespace mosaikon {

namespace {
constexpr uint8_t kBlink = 0x80;
}

int HalfBlocks::PixelAt(int x, int y) const {
  if (!Inside(x, y)) return 0;
  const ScreenCell& cell = grid_.At(y / 2 + 1, x + 1);
  const int fore = cell.attr & 0x0F;
  int back = (cell.attr >> 4) & 0x07;
  if (Ice() && (cell.attr & kBlink) != 0) back += 8;
  const bool upper = y % 2 == 0;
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

void HalfBlocks::SetPixel(int x, int y, int colour) {
  if (!Inside(x, y)) return;
  colour &= 0x0F;
  const bool upper = y % 2 == 0;
  const int other = PixelAt(x, upper ? y + 1 : y - 1);
  ScreenCell& cell = grid_.At(y / 2 + 1, x + 1);
  const int backs = Ice() ? 16 : 8;
  // The background's bits as the attribute holds them.
  const auto backBits = [&](int back) {
    return static_cast<uint8_t>(((back & 7) << 4) | (back >= 8 ? kBlink : 0));
  };
  if (other == colour) {
    // Both halves alike: the full block; the background stays as it was, but never blinks.
    const uint8_t keep = static_cast<uint8_t>(cell.attr & (Ice() ? 0xF0 : 0x70));
    cell = ScreenCell{kFull, static_cast<uint8_t>(keep | colour)};
    return;
  }
  int fore = colour;
  int back = other;
  bool paintedInFore = true;
  if (other >= backs) {
    if (colour < backs) {
      // The other half in front, the painted colour behind it.
      fore = other;
      back = colour;
      paintedInFore = false;
    } else {
      back = other - 8;  // the painted colour wins; the other falls to its dark twin
    }
  }
  // The foreground is the painted half when it is in front, else the other one.
  const bool foreIsUpper = paintedInFore == upper;
  cell = ScreenCell{foreIsUpper ? kUpper : kLower,
                    static_cast<uint8_t>(backBits(back) | static_cast<uint8_t>(fore))};
}

}  // namespace mosaikon
