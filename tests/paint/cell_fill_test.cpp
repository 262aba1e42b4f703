#include "paint/cell_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mosaikon {
namespace {

// A small picture in the top-left corner of a screen of '.' cells: a row of characters and,
// beside it, a row of attribute digits (hex) for the same cells.
struct Grid {
  std::vector<std::string> chars;
  std::vector<std::string> attrs;
};

void Draw(Screen& screen, const Grid& grid) {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) screen.CellAt(r, c) = ScreenCell{'.', 0x07};
  for (size_t r = 0; r < grid.chars.size(); ++r) {
    for (size_t c = 0; c < grid.chars[r].size(); ++c) {
      ScreenCell& cell = screen.CellAt(static_cast<int>(r) + 1, static_cast<int>(c) + 1);
      cell.ch = static_cast<uint8_t>(grid.chars[r][c]);
      cell.attr = static_cast<uint8_t>(std::stoi(std::string(1, grid.attrs[r][c]), nullptr, 16));
    }
  }
}

struct FillCase {
  const char* name;
  Grid before;
  int row, col;
  CellFill fill;
  Grid after;
  int changed;
};

class CellFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(CellFillTest, FillsTheRegionCellForCell) {
  const FillCase& c = GetParam();
  Screen screen;
  Draw(screen, c.after);
  const Screen::Page expected = screen.Cells();
  Draw(screen, c.before);
  EXPECT_EQ(FillCells(PictureRowsOf(screen), c.row, c.col, c.fill), c.changed);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int col = 1; col <= kScreenCols; ++col) {
      ASSERT_EQ(screen.CellAt(r, col), expected[CellIndex(r, col)]) << r << "," << col;
    }
  }
}

// The '#' ring walls the outside off from the hole; '.' outside the grid is the same as the
// grid's own '.', so a fill of '.' runs on over the whole picture.
const Grid kRing{{"#####", "#   #", "# o #", "#   #", "#####"},
                 {"77777", "71117", "71117", "71117", "77777"}};

const FillCase kCases[] = {
    {"HoleOfARing",
     kRing,
     3,
     2,
     {FillWith::Character, RegionRule::SameCell, {'x', 0x0C}},
     {{"#####", "#xxx#", "#xox#", "#xxx#", "#####"}, {"77777", "71117", "71117", "71117", "77777"}},
     8},
    {"TheRingItselfInColour",
     kRing,
     1,
     1,
     {FillWith::Colour, RegionRule::SameCell, {'x', 0x0F}},
     {{"#####", "#   #", "# o #", "#   #", "#####"}, {"FFFFF", "F111F", "F111F", "F111F", "FFFFF"}},
     16},
    // Blanks of one colour in the hole and 'o' in another: only same-character crosses.
    {"SameCharacterCrossesColours",
     {{"ab", "aa", "ba"}, {"12", "34", "56"}},
     1,
     1,
     {FillWith::Both, RegionRule::SameCharacter, {'z', 0x0E}},
     {{"zb", "zz", "bz"}, {"E2", "EE", "5E"}},
     4},
    {"SameColourCrossesCharacters",
     {{"abc", "def"}, {"113", "313"}},
     1,
     1,
     {FillWith::Character, RegionRule::SameColour, {'-', 0x0E}},
     {{"--c", "d-f"}, {"113", "313"}},
     3},
    // 4-connection does not cross between cells that touch only at a corner.
    {"DiagonalGapIsAWall",
     {{"a#", "#a"}, {"77", "77"}},
     1,
     1,
     {FillWith::Character, RegionRule::SameCell, {'z', 0x07}},
     {{"z#", "#a"}, {"77", "77"}},
     1},
    {"OneCellRegion",
     {{"...", ".x.", "..."}, {"777", "777", "777"}},
     2,
     2,
     {FillWith::Both, RegionRule::SameCell, {'y', 0x0E}},
     {{"...", ".y.", "..."}, {"777", "7E7", "777"}},
     1},
    {"FillWithWhatIsThereChangesNothing",
     {{"aa"}, {"77"}},
     1,
     1,
     {FillWith::Character, RegionRule::SameCharacter, {'a', 0x01}},
     {{"aa"}, {"77"}},
     0},
};
INSTANTIATE_TEST_SUITE_P(Regions, CellFillTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CellFill, WholePictureAndNeverTheStatusRow) {
  Screen screen;
  for (auto& cell : screen.Cells()) cell = ScreenCell{' ', 0x07};
  EXPECT_EQ(
      FillCells(PictureRowsOf(screen), 24, 80, {FillWith::Both, RegionRule::SameCell, {'#', 0x0C}}),
      24 * 80);
  EXPECT_EQ(screen.CellAt(1, 1), (ScreenCell{'#', 0x0C}));
  EXPECT_EQ(screen.CellAt(24, 80), (ScreenCell{'#', 0x0C}));
  for (int c = 1; c <= kScreenCols; ++c) EXPECT_EQ(screen.CellAt(25, c), (ScreenCell{' ', 0x07}));
  // A start off the picture does nothing.
  EXPECT_EQ(
      FillCells(PictureRowsOf(screen), 25, 1, {FillWith::Both, RegionRule::SameCell, {'x', 0x07}}),
      0);
}

// The pixel fill on a picture of lines, letters and blocks: a box round a word, a shade,
// and a column of ▐ down the whole picture at column 40. The fill from the top left stays
// out of the box and off the shade, paints the left (black) side of the column and stops
// there; a ▌ and a ▐ whose black side it meets take the colour on that side only.
TEST(PixelFill, CharactersAreWallsAndSideHalvesHalves) {
  constexpr uint8_t kBlankAttr = 0x07;
  Screen screen;
  for (auto& cell : screen.Cells()) cell = ScreenCell{' ', kBlankAttr};
  const std::string box[] = {"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF", "\xB3 HELLO \xB3",
                             "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 9; ++c)
      screen.CellAt(3 + r, 3 + c) = {static_cast<uint8_t>(box[r][static_cast<size_t>(c)]), 0x07};
  screen.CellAt(20, 20) = {0xB0, 0x07};
  screen.CellAt(10, 10) = {HalfBlocks::kLeft, 0x01};   // blue left, black right
  screen.CellAt(12, 12) = {HalfBlocks::kRight, 0x02};  // black left, green right
  for (int r = 1; r <= kPictureRows; ++r) screen.CellAt(r, 40) = {HalfBlocks::kRight, 0x07};
  const Screen::Page before = screen.Cells();

  HalfBlocks pixels(screen);
  // 906 cells of two pixels, and one side of 26 cells.
  EXPECT_EQ(FillPixels(pixels, 0, 0, 14), 906 * 2 + 26);

  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      const ScreenCell was = before[CellIndex(r, c)];
      ScreenCell want = was;
      const bool inBox = r >= 3 && r <= 5 && c >= 3 && c <= 11;
      if (r == 10 && c == 10) {
        want = {HalfBlocks::kRight, 0x1E};  // yellow now on the right, blue behind it
      } else if (r == 12 && c == 12) {
        want = {HalfBlocks::kLeft, 0x2E};
      } else if (r <= kPictureRows && c == 40) {
        want = {HalfBlocks::kLeft, 0x7E};
      } else if (r <= kPictureRows && c < 40 && !inBox && !(r == 20 && c == 20)) {
        want = {HalfBlocks::kFull, 0x0E};
      }
      ASSERT_EQ(screen.CellAt(r, c), want) << r << "," << c;
    }
  }
  // A fill cannot start on a wall.
  EXPECT_EQ(FillPixels(pixels, 4, 6, 2), 0);
  EXPECT_EQ(screen.CellAt(4, 5), (ScreenCell{'H', 0x07}));
}

}  // namespace
}  // namespace mosaikon
