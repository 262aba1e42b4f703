#include "paint/global_edits.h"

#include <gtest/gtest.h>

#include <string>

namespace mosaikon {
namespace {

// Every cell differs from its neighbours and every character and attribute occurs.
void Busy(Screen& screen) {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c)
      screen.CellAt(r, c) = ScreenCell{static_cast<uint8_t>(r * 80 + c),
                                       static_cast<uint8_t>((r * 13 + c * 7) & 0xFF)};
}

void ExpectSame(const Screen::Page& a, const Screen::Page& b) {
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "cell " << i;
}

std::string Text(const Screen& screen, int row, int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) out += static_cast<char>(screen.CellAt(row, c).ch);
  return out;
}

constexpr Block kWhole{1, 1, kPictureRows, kScreenCols};
constexpr Block kOddBlock{3, 5, 9, 17};  // 7 rows, 13 columns: a middle row and column

TEST(GlobalEdits, MirrorTwiceAndFlipTwiceGiveThePictureBack) {
  for (const Block& area : {kWhole, kOddBlock, Block{2, 2, 2, 2}}) {
    Screen screen;
    Busy(screen);
    const Screen::Page before = screen.Cells();
    MirrorBlock(PictureRowsOf(screen), area);
    MirrorBlock(PictureRowsOf(screen), area);
    ExpectSame(screen.Cells(), before);
    FlipBlock(PictureRowsOf(screen), area);
    FlipBlock(PictureRowsOf(screen), area);
    ExpectSame(screen.Cells(), before);
  }
}

TEST(GlobalEdits, MirrorAndFlipTurnABoxInsideTheBlockOnly) {
  Screen screen;
  for (auto& cell : screen.Cells()) cell = ScreenCell{'.', 0x07};
  const std::string box[] = {"\xDA\xC4\xC2\xBF", "\xC3(\xC5\xB4", "\xC0\xC4\xC1\xD9"};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      screen.CellAt(r + 2, c + 2) = ScreenCell{static_cast<uint8_t>(box[r][static_cast<size_t>(c)]),
                                               static_cast<uint8_t>((r + 1) * 16 + c + 1)};
  // The block holds the box and a column of '.' on its right: the box moves right by one.
  const Block area{2, 2, 4, 6};
  EXPECT_EQ(MirrorBlock(PictureRowsOf(screen), area), 12);  // the middle column stays
  EXPECT_EQ(Text(screen, 2, 1, 7), "..\xDA\xC2\xC4\xBF.");
  EXPECT_EQ(Text(screen, 3, 1, 7), "..\xC3\xC5)\xB4.");
  EXPECT_EQ(Text(screen, 4, 1, 7), "..\xC0\xC1\xC4\xD9.");
  EXPECT_EQ(screen.CellAt(2, 3).attr, 0x14);  // the colours go with their cells
  EXPECT_EQ(screen.CellAt(2, 6).attr, 0x11);
  EXPECT_EQ(screen.CellAt(2, 2), (ScreenCell{'.', 0x07}));

  // The top and bottom rows change places and turn into each other's characters; the
  // middle row and the '.' column (alike in both rows) stay.
  EXPECT_EQ(FlipBlock(PictureRowsOf(screen), area), 8);
  EXPECT_EQ(screen.CellAt(2, 3).attr, 0x34);
  EXPECT_EQ(screen.CellAt(4, 6).attr, 0x11);
  EXPECT_EQ(Text(screen, 2, 1, 7), "..\xDA\xC2\xC4\xBF.");
  EXPECT_EQ(Text(screen, 3, 1, 7), "..\xC3\xC5)\xB4.");
  EXPECT_EQ(Text(screen, 4, 1, 7), "..\xC0\xC1\xC4\xD9.");
}

TEST(GlobalEdits, ReplacementsOnABlockAndOnTheWholePicture) {
  // Every row: 'a' in colour 0x1E, then 'b' in 0x9C (blinking), then 'a' in 0x12.
  const auto draw = [](Screen& screen) {
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c)
        screen.CellAt(r, c) = c % 3 == 1   ? ScreenCell{'a', 0x1E}
                              : c % 3 == 2 ? ScreenCell{'b', 0x9C}
                                           : ScreenCell{'a', 0x12};
  };
  const Block block{1, 1, 2, 3};  // two rows of a, b, a
  struct Case {
    const char* what;
    int (*edit)(Screen&, const Block&);
    int inBlock, inPicture;
    ScreenCell first, second, third;  // columns 1-3 of row 1 afterwards
  };
  const Case cases[] = {
      {"a to z",
       [](Screen& s, const Block& b) { return ReplaceCharacter(PictureRowsOf(s), b, 'a', 'z'); },
       4,
       24 * 53,
       {'z', 0x1E},
       {'b', 0x9C},
       {'z', 0x12}},
      {"foreground E to 3",
       [](Screen& s, const Block& b) {
         return ReplaceColour(PictureRowsOf(s), b, ColourPart::Foreground, 0x0E, 0x73).changed;
       },
       2,
       24 * 27,
       {'a', 0x13},
       {'b', 0x9C},
       {'a', 0x12}},
      {"background 1 to 4, blink stays",
       [](Screen& s, const Block& b) {
         return ReplaceColour(PictureRowsOf(s), b, ColourPart::Background, 0x9F, 0x40).changed;
       },
       6,
       24 * 80,
       {'a', 0x4E},
       {'b', 0xCC},
       {'a', 0x42}},
      // With iCE colours the blink bit is the background's brightness: 9 is not 1.
      {"background 9 to 4 with iCE, not 1",
       [](Screen& s, const Block& b) {
         return ReplaceColour(PictureRowsOf(s), b, ColourPart::Background, 0x9F, 0x40, true)
             .changed;
       },
       2,
       24 * 27,
       {'a', 0x1E},
       {'b', 0x4C},
       {'a', 0x12}},
      {"attribute 9C to 1C, not 1C",
       [](Screen& s, const Block& b) {
         return ReplaceColour(PictureRowsOf(s), b, ColourPart::Attribute, 0x9C, 0x1C).changed;
       },
       2,
       24 * 27,
       {'a', 0x1E},
       {'b', 0x1C},
       {'a', 0x12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    draw(screen);
    EXPECT_EQ(c.edit(screen, block), c.inBlock);
    EXPECT_EQ(screen.CellAt(1, 1), c.first);
    EXPECT_EQ(screen.CellAt(1, 2), c.second);
    EXPECT_EQ(screen.CellAt(1, 3), c.third);
    EXPECT_EQ(screen.CellAt(3, 1), (ScreenCell{'a', 0x1E}));  // below the block
    EXPECT_EQ(screen.CellAt(1, 4), (ScreenCell{'a', 0x1E}));  // right of it
    draw(screen);
    EXPECT_EQ(c.edit(screen, kWhole), c.inPicture);
    EXPECT_EQ(screen.CellAt(24, 79), c.first);
    EXPECT_EQ(screen.CellAt(25, 1), (ScreenCell{'a', 0x1E}));  // the status row never
  }
}

TEST(GlobalEdits, SwapOnlyWhereTheResultCanBeShown) {
  struct Case {
    uint8_t attr;
    bool ice;
    uint8_t after;
  };
  const Case cases[] = {
      {0x1E, false, 0x1E},  // bright yellow cannot be a background without iCE
      {0x1E, true, 0xE1},   // with iCE the blink bit is the bright background
      {0x9E, true, 0xE9},   // and a bright background becomes a bright foreground
      {0x16, false, 0x61}, {0x96, false, 0xE1},  // blink stays blink
      {0x44, false, 0x44},                       // the same both ways: no change
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.attr} << (c.ice ? " iCE" : ""));
    Screen screen;
    for (auto& cell : screen.Cells()) cell = ScreenCell{'x', c.attr};
    const SwapCount count = SwapForeAndBack(PictureRowsOf(screen), Block{1, 1, 2, 10}, c.ice);
    EXPECT_EQ(screen.CellAt(2, 10).attr, c.after);
    EXPECT_EQ(screen.CellAt(3, 1).attr, c.attr);
    EXPECT_EQ(count.changed, c.after != c.attr ? 20 : 0);
    EXPECT_EQ(count.left, !c.ice && (c.attr & 0x08) != 0 ? 20 : 0);
  }
}

}  // namespace
}  // namespace mosaikon
