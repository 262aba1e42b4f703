#include "platform/palette.h"

#include <gtest/gtest.h>

namespace mosaikon {
namespace {

TEST(Palette, PcColoursOnTheirNearest256ColourEntries) {
  // Cube levels 0/95/175/255 stand for 00/55/AA/FF; the greys fall on the grey ramp.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(ColourFor(pc, 256).index, expected[pc]) << pc;
    EXPECT_FALSE(ColourFor(pc, 256).bright);
  }
}

TEST(Palette, FewerColoursUseTheAnsiNumbering) {
  EXPECT_EQ(ColourFor(1, 16).index, 4);   // blue
  EXPECT_EQ(ColourFor(4, 16).index, 1);   // red
  EXPECT_EQ(ColourFor(6, 16).index, 3);   // brown
  EXPECT_EQ(ColourFor(9, 16).index, 12);  // light blue
  EXPECT_EQ(ColourFor(14, 16).index, 11);
  // Eight colours: the bright half is the dark colour made bright.
  EXPECT_EQ(ColourFor(12, 8).index, 1);
  EXPECT_TRUE(ColourFor(12, 8).bright);
  EXPECT_EQ(ColourFor(3, 8).index, 6);
  EXPECT_FALSE(ColourFor(3, 8).bright);
}

}  // namespace
}  // namespace mosaikon
