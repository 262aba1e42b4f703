/*
 * Paints single pixels, two to a character cell, and checks the character and attribute chosen for
 * the cell. Each table case sets up one cell, paints one half and reads both halves back. The
 * painted half must show its new colour, while the other may at most drop to its dark twin.
 */
#include "draw/half_blocks.h"

#include <gtest/gtest.h>

namespace mosaikon {
namespace {

constexpr uint8_t kUp = HalfBlocks::kUpper, kLo = HalfBlocks::kLower, kFull = HalfBlocks::kFull;

struct PixelCase {
  const char* name;
  ScreenCell before;
  bool upper;  // which half is painted
  int colour;
  bool ice;
  ScreenCell after;
};

// One cell, one pixel painted: the character and attribute chosen so that both halves show.
const PixelCase kPixelCases[] = {
    {"on a blank, the upper half", {' ', 0x07}, true, 12, false, {kUp, 0x0C}},
    {"on a blank, the lower half", {' ', 0x17}, false, 14, false, {kLo, 0x1E}},
    {"the same colour as the other half", {kUp, 0x4C}, false, 12, false, {kFull, 0x4C}},
    {"dark under bright", {kUp, 0x0C}, false, 1, false, {kUp, 0x1C}},
    {"bright beside bright: the other falls to its twin",
     {kUp, 0x0C},
     false,
     9,
     false,
     {kLo, 0x49}},
    {"bright beside bright with iCE", {kUp, 0x0C}, false, 9, true, {kLo, 0xC9}},
    {"a bright background with iCE", {' ', 0x00}, false, 14, true, {kLo, 0x0E}},
    {"over a bright background read with iCE", {' ', 0xE0}, true, 2, true, {kUp, 0xE2}},
    {"the blink bit goes without iCE", {kUp, 0x8C}, false, 3, false, {kUp, 0x3C}},
    {"the upper half of a lower block", {kLo, 0x2E}, true, 5, false, {kLo, 0x5E}},
    {"a full block keeps its background", {kFull, 0x34}, true, 4, false, {kFull, 0x34}},
    {"on a character, its background counts", {'A', 0x1F}, true, 7, false, {kUp, 0x17}},
};

TEST(HalfBlocks, PaintingAPixelKeepsTheOtherHalf) {
  for (const PixelCase& c : kPixelCases) {
    Screen screen;
    screen.Video().iceColours = c.ice;
    HalfBlocks pixels(screen);
    screen.CellAt(3, 5) = c.before;
    // Pixels count from 0 and cells from 1: column 5 is x 4, and row 3 holds y 4 for its upper
    // half and y 5 for its lower.
    const int y = 4 + (c.upper ? 0 : 1);
    const int otherBefore = pixels.PixelAt(4, c.upper ? 5 : 4);
    pixels.SetPixel(4, y, c.colour);
    EXPECT_EQ(screen.CellAt(3, 5), c.after) << c.name;
    EXPECT_EQ(pixels.PixelAt(4, y), c.colour) << c.name;
    // The other half shows what it showed, or its dark twin where no background could.
    const int otherAfter = pixels.PixelAt(4, c.upper ? 5 : 4);
    // A bright colour is its dark twin plus 8. Painting 9 under a bright 12 without iCE gives
    // 0x49: the new 9 is the foreground and 12 falls to background 4.
    EXPECT_TRUE(otherAfter == otherBefore || otherAfter == otherBefore - 8) << c.name;
  }
}

TEST(HalfBlocks, PixelsOffThePictureAreLeftAlone) {
  Screen screen;
  HalfBlocks pixels(screen);
  const auto before = screen.Cells();
  // One step beyond each edge. The picture is 80 pixels wide and 24 * 2 = 48 high, so y 48 would
  // already be in the status row.
  for (auto [x, y] : {std::pair{-1, 0}, {80, 0}, {0, -1}, {0, 48}}) pixels.SetPixel(x, y, 4);
  EXPECT_EQ(screen.Cells(), before);
  EXPECT_EQ(pixels.PixelAt(80, 48), 0);
}

}  // namespace
}  // namespace mosaikon
