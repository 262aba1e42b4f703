// Undo and redo on pictures of any size, across changes of the size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/headless.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

// Every cell says where it is: its character the row, its attribute the column.
ScreenCell Mark(int row, int col) {
  return ScreenCell{static_cast<uint8_t>('A' + row % 50), static_cast<uint8_t>(col % 251)};
}

struct Size {
  int rows;
  int cols;
  friend bool operator==(const Size&, const Size&) = default;
};

class UndoReshape : public ::testing::Test {
 protected:
  // A picture of marked cells, the view at top, left; where undoing starts.
  void Make(Size size, int top = 1, int left = 1) {
    PictureStore& store = h.app.view().Store();
    store.Reset();
    store.Resize(size.rows, PictureStore::kBlank);
    store.SetWidth(size.cols, PictureStore::kBlank);
    for (int r = 1; r <= size.rows; ++r) {
      for (int c = 1; c <= size.cols; ++c) store.Row(r)[static_cast<size_t>(c - 1)] = Mark(r, c);
    }
    h.app.view().ShowFrom(top, left);
    h.app.undo().Reset();
  }
  void Keys(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) h.keys.Push(k);
    h.Run();
  }
  // The whole picture, the screen's cells in it.
  std::vector<ScreenCell> Cells() {
    const auto cells = h.app.view().Current().Cells();
    return {cells.begin(), cells.end()};
  }
  Size SizeNow() { return {h.app.view().Height(), h.app.view().Width()}; }
  ScreenCell At(int row, int col) {
    return h.app.view().Current().Row(row)[static_cast<size_t>(col - 1)];
  }
  // Alt-E's Rows field set to rows, then answer to the question (if any).
  void Height(int rows, const std::string& answer) {
    h.keys.Push({key::AltE, key::Up, key::Backspace, key::Backspace, key::Backspace, key::Backspace,
                 key::Backspace});
    h.Type(std::to_string(rows) + "\r" + answer);
  }
  bool Shown(int row, int col) {
    const PictureView& v = h.app.view();
    return row >= v.Top() && row < v.Top() + 24 && col >= v.Left() && col < v.Left() + 80;
  }

  Headless h;
};

TEST_F(UndoReshape, AHeightChangeIsAStepBothWays) {
  h.app.state().ClearAttr = 0x1F;
  Make({60, 80});
  Keys({key::Down, key::Down});
  Height(30, "y");  // rows 31-60 cut off
  ASSERT_EQ(SizeNow(), (Size{30, 80}));
  Keys({key::Right});
  Height(100, "");  // rows 31-100 new, in the clearing colour
  ASSERT_EQ(SizeNow(), (Size{100, 80}));
  const std::vector<ScreenCell> grown = Cells();
  EXPECT_EQ(At(100, 80), (ScreenCell{' ', 0x1F}));

  Keys({key::AltBackspace});
  EXPECT_EQ(SizeNow(), (Size{30, 80}));
  EXPECT_EQ(At(30, 80), Mark(30, 80));
  EXPECT_EQ(h.CursorRow(), 3);
  EXPECT_EQ(h.CursorCol(), 2);
  Keys({key::AltBackspace});
  EXPECT_EQ(SizeNow(), (Size{60, 80}));
  for (int r = 1; r <= 60; ++r) ASSERT_EQ(At(r, 1), Mark(r, 1)) << r;
  EXPECT_EQ(At(60, 80), Mark(60, 80));
  EXPECT_EQ(h.app.undo().UndoCount(), 0u);

  Keys({key::AltZ, key::AltZ});
  EXPECT_EQ(SizeNow(), (Size{100, 80}));
  EXPECT_EQ(Cells(), grown);
  // Redone, the cut rows are still there to undo again.
  Keys({key::AltBackspace, key::AltBackspace});
  EXPECT_EQ(At(45, 7), Mark(45, 7));
}

// Width and height together, with edits before and after, on a picture wider than the
// screen: each undo gives back the picture as it was, cell for cell.
TEST_F(UndoReshape, ChangesOfWidthAndHeightUndoCellForCell) {
  Make({40, 200}, 1, 101);
  std::vector<std::vector<ScreenCell>> states{Cells()};
  std::vector<Size> sizes{SizeNow()};
  const Size steps[] = {{40, 120}, {60, 120}, {24, 300}, {24, 7}, {50, 1000}};
  int i = 0;
  for (const Size s : steps) {
    SCOPED_TRACE(testing::Message() << s.rows << "x" << s.cols);
    // As a command would: the reshape, then the end of its step.
    h.app.view().Reshape(s.rows, s.cols, ScreenCell{'.', 0x2A});
    h.app.undo().EndStep(1, 1);
    Keys({key::CtrlHome, key::Home});
    h.Type(std::to_string(++i) + "z");
    Keys({key::Down});
    states.push_back(Cells());
    sizes.push_back(SizeNow());
  }
  for (size_t back = states.size() - 1; back > 0; --back) {
    SCOPED_TRACE(back);
    Keys({key::AltBackspace, key::AltBackspace});  // the typing, then the reshape
    EXPECT_EQ(SizeNow(), sizes[back - 1]);
    EXPECT_EQ(Cells(), states[back - 1]);
  }
  EXPECT_EQ(h.app.undo().UndoCount(), 0u);
  for (size_t again = 1; again < states.size(); ++again) {
    SCOPED_TRACE(again);
    Keys({key::AltZ, key::AltZ});
    EXPECT_EQ(SizeNow(), sizes[again]);
    EXPECT_EQ(Cells(), states[again]);
  }
}

TEST_F(UndoReshape, UndoOnAWideTallPictureBringsTheViewToTheChange) {
  Make({300, 600}, 200, 401);
  Keys({key::Down, key::Down, key::Right});  // picture row 202, column 402
  h.Type("far");
  Keys({key::CtrlHome, key::Home, key::Home});  // to the picture's top left
  ASSERT_EQ(h.app.view().Left(), 1);
  ASSERT_EQ(h.app.view().Top(), 1);
  h.Type("near");
  EXPECT_EQ(At(1, 1).ch, 'n');

  Keys({key::AltBackspace});
  EXPECT_EQ(At(1, 1), Mark(1, 1));
  Keys({key::AltBackspace});
  EXPECT_EQ(At(202, 402), Mark(202, 402));
  EXPECT_EQ(At(202, 404), Mark(202, 404));
  EXPECT_TRUE(Shown(202, 402));
  EXPECT_EQ(h.app.view().PictureRow(h.CursorRow()), 202);
  EXPECT_EQ(h.app.view().PictureCol(h.CursorCol()), 402);

  Keys({key::CtrlHome, key::Home, key::Home, key::AltZ});
  EXPECT_EQ(At(202, 402).ch, 'f');
  EXPECT_EQ(At(202, 404).ch, 'r');
  EXPECT_EQ(At(202, 405), Mark(202, 405));
  EXPECT_TRUE(Shown(202, 405));
  EXPECT_EQ(h.app.view().PictureCol(h.CursorCol()), 405);
  // Whole rows, every column of them, come back after a line command too.
  const std::vector<ScreenCell> before = Cells();
  Keys({key::AltY});
  EXPECT_EQ(At(300, 600), PictureStore::kBlank);
  Keys({key::AltBackspace});
  EXPECT_EQ(Cells(), before);
}

TEST_F(UndoReshape, ANewPictureOfAnotherSizeIsWhereUndoingStops) {
  testing_support::ScratchDir dir;
  std::string tall;
  for (int r = 1; r <= 40; ++r) tall += "row " + std::to_string(r) + "\r\n";
  testing_support::WriteBytes("tall.ans", tall);
  h.app.files().SetReading(kStandardReading);  // which reads it as 40 rows
  h.Type("typed");
  Keys({key::Down});
  ASSERT_EQ(h.app.undo().UndoCount(), 1u);
  h.keys.Push({key::AltL, 'l'});  // l: load over the typed changes
  h.keys.Type("tall.ans\r");
  h.Run();
  ASSERT_GT(h.app.view().Height(), 24);
  Keys({key::Down});
  EXPECT_EQ(h.app.undo().UndoCount(), 0u);
  const std::vector<ScreenCell> loaded = Cells();
  Keys({key::AltBackspace});
  EXPECT_EQ(Cells(), loaded);
}

// A change larger than all the steps may hold is not kept: undoing stops there, and what
// the history holds stays within its bound.
TEST_F(UndoReshape, AChangeLargerThanTheBoundIsWhereUndoingStops) {
  Make({10000, 1000});
  h.Type("x");
  Keys({key::AltG, 's', 'w'});
  Keys({key::Down});
  EXPECT_EQ(h.app.undo().UndoCount(), 0u);
  EXPECT_LE(h.app.undo().StoredBytes(), UndoHistory::kByteLimit);
  // What comes after it undoes as ever.
  h.Type("y");
  Keys({key::Down, key::AltBackspace});
  EXPECT_EQ(At(2, 2).ch, Mark(2, 2).ch);
}

}  // namespace
}  // namespace mosaikon
