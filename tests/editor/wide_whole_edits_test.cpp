// Line commands, fills and whole-picture commands on a picture wider and taller than the
// screen reach every row and every column, not only the cells on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/headless.h"

namespace mosaikon {
namespace {

constexpr int kRows = 60;
constexpr int kCols = 200;

std::string StatusText(const Headless& h) {
  std::string row = h.Text(25, 2);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

// A 200 x 60 picture whose rows carry a letter at both ends, the view on its last rows
// from column 101, so that what the commands reach lies off the screen on every side.
class WideWholeEdits : public ::testing::Test {
 protected:
  WideWholeEdits() { Make(kRows); }
  void Make(int rows) {
    PictureStore& store = h.app.view().Store();
    store.Reset();
    store.Resize(rows, PictureStore::kBlank);
    store.SetWidth(kCols, PictureStore::kBlank);
    for (int r = 1; r <= rows; ++r) {
      store.Row(r).front() = Letter(r);
      store.Row(r).back() = Letter(r);
    }
    h.app.view().ShowFrom(rows - 23, 101);
    h.app.undo().Reset();
    h.app.files().PictureKept();
  }
  static ScreenCell Letter(int r) {
    return ScreenCell{static_cast<uint8_t>('a' + r % 26), static_cast<uint8_t>(0x10 + r % 7)};
  }
  void Keys(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) h.keys.Push(k);
    h.Run();
  }
  // The picture's cell, the screen's cells in it.
  ScreenCell At(int row, int col) { return h.app.view().Current().Row(row)[col - 1]; }

  Headless h;
};

// Also on a picture of one screen's height: the columns right of the screen move too.
TEST_F(WideWholeEdits, LineCommandsMoveWholeRows) {
  for (const int rows : {kRows, 24}) {
    SCOPED_TRACE(rows);
    Make(rows);
    const int row = rows - 23 + 2;  // the picture row of screen row 3
    h.app.text().SetLoopCursor(3, 1);
    h.app.screen().SetCursor(3, 1);
    Keys({key::AltI});
    for (const int col : {1, kCols}) {
      SCOPED_TRACE(col);
      EXPECT_EQ(At(row - 1, col), Letter(row - 1));
      EXPECT_EQ(At(row, col).ch, ' ');
      EXPECT_EQ(At(row + 1, col), Letter(row));
      EXPECT_EQ(At(rows, col), Letter(rows - 1));  // the last row went off the end
    }
    Keys({key::AltY, key::AltY});
    for (const int col : {1, kCols}) {
      SCOPED_TRACE(col);
      EXPECT_EQ(At(row, col), Letter(row + 1));
      EXPECT_EQ(At(rows - 2, col), Letter(rows - 1));
      EXPECT_EQ(At(rows, col).ch, ' ');
    }
    EXPECT_EQ(h.app.view().Left(), 101);
  }
}

TEST_F(WideWholeEdits, AFillReachesEveryColumnAndRowOfItsRegion) {
  // A wall at column 150 keeps the fill, started at column 101, from the columns right of it.
  for (int r = 1; r <= kRows; ++r) h.app.view().Store().Row(r)[149] = ScreenCell{'#', 0x0F};
  h.app.view().ShowFrom(37, 101);
  Keys({key::AltP, 'b', 'x', 'e'});
  EXPECT_EQ(StatusText(h), "Fill: " + std::to_string(kRows * 148) + " cells changed");
  EXPECT_EQ(At(1, 2).ch, 'x');
  EXPECT_EQ(At(kRows, 149).ch, 'x');
  EXPECT_EQ(At(kRows, 1).ch, Letter(kRows).ch);  // another cell than the fill's
  EXPECT_EQ(At(1, 150).ch, '#');
  EXPECT_EQ(At(1, 151).ch, ' ');
  EXPECT_EQ(h.Cell(1, 1).ch, 'x');  // the screen shows it
}

TEST_F(WideWholeEdits, AHalfBlockFillReachesThePixelsOffTheScreen) {
  // A wall of red full blocks at column 150, the letters' cells read as their backgrounds.
  for (int r = 1; r <= kRows; ++r) {
    h.app.view().Store().Row(r)[149] = ScreenCell{HalfBlocks::kFull, 0x04};
    h.app.view().Store().Row(r).front() = PictureStore::kBlank;
  }
  h.app.view().ShowFrom(37, 101);
  h.app.draw().Choose(Brush::HalfBlock);
  h.app.state().SetColour(14, 0);
  Keys({key::AltP, 'u'});
  EXPECT_EQ(StatusText(h), "Fill: " + std::to_string(149 * 2 * kRows) + " pixels painted");
  EXPECT_EQ(At(1, 1), (ScreenCell{HalfBlocks::kFull, 0x0E}));
  EXPECT_EQ(At(kRows, 149), (ScreenCell{HalfBlocks::kFull, 0x0E}));
  EXPECT_EQ(At(kRows, 150), (ScreenCell{HalfBlocks::kFull, 0x04}));
  EXPECT_EQ(At(1, 151), PictureStore::kBlank);
}

TEST_F(WideWholeEdits, WholePictureCommandsTurnEveryColumn) {
  h.app.view().Store().Row(kRows)[0] = ScreenCell{'(', 0x0F};
  h.app.view().ShowFrom(37, 101);
  Keys({key::AltG, 'm', 'w'});
  EXPECT_EQ(At(kRows, kCols), (ScreenCell{')', 0x0F}));
  EXPECT_EQ(At(kRows, 1), Letter(kRows));
  EXPECT_EQ(At(1, 1), Letter(1));
  Keys({key::AltG, 'f', 'w'});
  EXPECT_EQ(At(1, kCols), (ScreenCell{')', 0x0F}));
  EXPECT_EQ(At(kRows, 1), Letter(1));
}

}  // namespace
}  // namespace mosaikon
