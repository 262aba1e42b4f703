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

}  // namespace
}  // namespace mosaikon
