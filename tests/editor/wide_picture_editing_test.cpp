#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/headless.h"

namespace mosaikon {
namespace {

// Every cell says where it is: its character the row, its attribute the column.
ScreenCell Mark(int row, int col) {
  return ScreenCell{static_cast<uint8_t>('a' + row % 26), static_cast<uint8_t>(col % 256)};
}

// The editor with a picture of rows x cols marked cells, the view at its top left.
class WideEditing : public ::testing::Test {
 protected:
  void Make(int rows, int cols) {
    PictureView& view = h.app.view();
    view.Reshape(rows, cols, PictureStore::kBlank);
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= cols; ++c) view.Store().Row(r)[static_cast<size_t>(c - 1)] = Mark(r, c);
    }
    view.ShowFromTop();
    h.app.undo().Reset();
    h.app.files().PictureKept();
    h.app.text().SetLoopCursor(1, 1);
    Keys({key::Home});
  }
  void Keys(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) h.keys.Push(k);
    h.Run();
  }
  // The slot of the status row between the learn marker and the set.
  std::string Slot() { return h.app.screen().ReadText(25, 22, 11); }
  ScreenCell At(int row, int col) {
    return h.app.view().Current().Row(row)[static_cast<size_t>(col - 1)];
  }

  Headless h;
};

std::vector<KeyCode> Repeat(KeyCode key, int n) {
  return std::vector<KeyCode>(static_cast<size_t>(n), key);
}

std::string RightAligned(const std::string& text) {
  return std::string(11 - text.size(), ' ') + text;
}

TEST_F(WideEditing, TheViewMovesSidewaysAtEveryEdgeAndTheStatusRowSaysTheColumn) {
  struct Case {
    const char* what;
    int rows;
    std::vector<KeyCode> keys;
    int top, left, row, col;
    const char* slot;
  };
  const std::vector<KeyCode> toEnd = {key::End, key::End};
  const auto then = [](std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"Right up to column 80 only moves the cursor", 24, Repeat(key::Right, 79), 1, 1, 1, 80,
       "Col 80/160"},
      {"Right on column 80 moves the view a column", 24, Repeat(key::Right, 81), 1, 3, 1, 80,
       "Col 82/160"},
      {"Right stops at the picture's last column", 24, then(toEnd, {key::Right}), 1, 81, 1, 80,
       "Col 160/160"},
      {"Left on column 1 of the first column stays", 24, {key::Left}, 1, 1, 1, 1, "Col 1/160"},
      {"Left on column 1 moves the view back", 24, then(toEnd, {key::Home, key::Left, key::Left}),
       1, 79, 1, 1, "Col 79/160"},
      {"End elsewhere only moves the cursor", 24, {key::End}, 1, 1, 1, 80, "Col 80/160"},
      {"End on column 80 goes to the picture's last", 24, toEnd, 1, 81, 1, 80, "Col 160/160"},
      {"Home elsewhere only moves the cursor", 24, then(toEnd, {key::Home}), 1, 81, 1, 1,
       "Col 81/160"},
      {"Home on column 1 goes to the picture's first", 24, then(toEnd, {key::Home, key::Home}), 1,
       1, 1, 1, "Col 1/160"},
      {"Enter goes to the picture's first column", 24, then(toEnd, {key::Enter}), 1, 1, 2, 1,
       "Col 1/160"},
      {"Up and Down keep the columns", 24, then(toEnd, {key::Down, key::Up}), 1, 81, 1, 80,
       "Col 160/160"},
      {"Tall and wide: row and column", 100, then(Repeat(key::Down, 24), toEnd), 2, 81, 24, 80,
       "At 25,160"},
      {"Tall and wide: Ctrl-End keeps the column", 100, then(toEnd, {key::CtrlEnd}), 77, 81, 24, 80,
       "At 100,160"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(c.rows, 160);
    Keys(c.keys);
    PictureView& view = h.app.view();
    EXPECT_EQ(view.Top(), c.top);
    EXPECT_EQ(view.Left(), c.left);
    EXPECT_EQ(h.CursorRow(), c.row);
    EXPECT_EQ(h.CursorCol(), c.col);
    EXPECT_EQ(h.Text(25, 2, 8), "(" + std::string(c.row < 10 ? " " : "") + std::to_string(c.row) +
                                    "," + std::string(c.col < 10 ? " " : "") +
                                    std::to_string(c.col) + ")");
    // The screen shows the picture from the view's corner to its 80th column.
    EXPECT_EQ(h.Cell(1, 1), Mark(c.top, c.left));
    EXPECT_EQ(h.Cell(24, 80), Mark(c.top + 23, c.left + 79));
    EXPECT_EQ(Slot(), RightAligned(c.slot));
  }
}

TEST_F(WideEditing, TypingPastColumn80GoesOnAndAtThePicturesEndWrapsToItsFirstColumn) {
  Make(24, 160);
  Keys({key::End});
  h.Type("xy");
  EXPECT_EQ(h.app.view().Left(), 3);
  EXPECT_EQ(h.CursorCol(), 80);
  EXPECT_EQ(At(1, 80).ch, 'x');
  EXPECT_EQ(At(1, 81).ch, 'y');
  EXPECT_EQ(At(1, 82), Mark(1, 82));
  EXPECT_EQ(Slot(), RightAligned("Col 82/160"));
  // A run typed at once (a paste) goes on the same way.
  h.keys.Type(std::string(20, 'p'));
  h.Run();
  EXPECT_EQ(h.app.view().Left(), 23);
  EXPECT_EQ(At(1, 101).ch, 'p');
  EXPECT_EQ(At(1, 102), Mark(1, 102));

  Keys({key::End, key::End});
  h.Type("z");
  EXPECT_EQ(At(1, 160).ch, 'z');
  EXPECT_EQ(h.app.view().Left(), 1);
  EXPECT_EQ(h.CursorRow(), 2);
  EXPECT_EQ(h.CursorCol(), 1);

  // Backspace on column 1 erases the column left of the view.
  Keys({key::End, key::End, key::Home, key::Backspace});
  EXPECT_EQ(h.app.view().Left(), 80);
  EXPECT_EQ(At(2, 80).ch, ' ');
  EXPECT_EQ(At(2, 81), Mark(2, 81));
}

TEST_F(WideEditing, ANarrowPictureKeepsTheCursorWithinItsWidth) {
  // Undo still counts rows of 80 cells.
  h.app.undo().SetLimit(0);
  Make(24, 40);
  Keys({key::End});
  EXPECT_EQ(h.CursorCol(), 40);
  Keys({key::Right, key::Right});
  EXPECT_EQ(h.CursorCol(), 40);
  EXPECT_EQ(h.app.view().Left(), 1);
  h.Type("q");
  EXPECT_EQ(At(1, 40).ch, 'q');
  EXPECT_EQ(h.CursorRow(), 2);
  EXPECT_EQ(h.CursorCol(), 1);
  // Right of the picture the screen holds nothing of it, and no place shows in the status.
  EXPECT_EQ(h.Cell(1, 41), PictureStore::kBlank);
  EXPECT_EQ(Slot(), std::string(11, ' '));
}

// On a picture wider than the screen, insert-mode typing and Del move the rest of the
// picture's row (to its last column, not the screen's 80th), and Alt-R puts back the whole
// row as it was when the cursor came onto it, after the view moved sideways along it too.
TEST_F(WideEditing, InsertDeleteAndRestoreWorkOnTheWholePictureRow) {
  constexpr int kCols = 160;
  const ScreenCell plain{' ', 15};
  struct Case {
    const char* what;
    bool insert;
    std::vector<KeyCode> moves;                          // before, all at once
    std::vector<KeyCode> keys;                           // one at a time
    std::string run;                                     // then typed at once (a paste)
    int left;                                            // the view's left column after
    std::function<void(std::vector<ScreenCell>&)> edit;  // row 1 as it should be
  };
  const auto typed = [](int col, const std::string& text) {
    return [col, text](std::vector<ScreenCell>& row) {
      for (size_t i = 0; i < text.size(); ++i) {
        row.insert(row.begin() + col - 1 + static_cast<std::ptrdiff_t>(i),
                   ScreenCell{static_cast<uint8_t>(text[i]), 0x0F});
        row.pop_back();
      }
    };
  };
  const auto deleted = [plain](int col, int times) {
    return [col, times, plain](std::vector<ScreenCell>& row) {
      for (int i = 0; i < times; ++i) {
        row.erase(row.begin() + col - 1);
        row.push_back(plain);
      }
    };
  };
  const auto same = [](std::vector<ScreenCell>&) {};
  const auto then = [](std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"insert on column 10", true, Repeat(key::Right, 9), {'x', 'y'}, "", 1, typed(10, "xy")},
      {"insert a paste", true, Repeat(key::Right, 4), {}, "abc", 1, typed(5, "abc")},
      {"insert on column 80 goes on past it",
       true,
       Repeat(key::Right, 79),
       {'x', 'y'},
       "",
       3,
       typed(80, "xy")},
      {"insert on a view moved sideways",
       true,
       {key::End, key::End, key::Home},
       {'q'},
       "",
       81,
       typed(81, "q")},
      {"insert on the picture's last column only types, and wraps",
       true,
       {key::End, key::End},
       {'z'},
       "",
       1,
       [](std::vector<ScreenCell>& row) {
         row.back() = ScreenCell{'z', 0x0F};
       }},
      {"Del on column 10",
       false,
       Repeat(key::Right, 9),
       {key::Del, key::Del},
       "",
       1,
       deleted(10, 2)},
      {"Del past column 80",
       false,
       {key::End, key::End, key::Home},
       {key::Del},
       "",
       81,
       deleted(81, 1)},
      {"Del on the picture's last column",
       false,
       {key::End, key::End},
       {key::Del},
       "",
       81,
       deleted(160, 1)},
      {"Alt-R after typing over the view's move",
       false,
       then({key::Down, key::Up}, Repeat(key::Right, 76)),
       {'a', 'b', 'c', 'd', 'e', 'f', key::AltR},
       "",
       4,
       same},
      {"Alt-R after insert and Del",
       true,
       then({key::Down, key::Up}, Repeat(key::Right, 30)),
       {'a', key::Del, key::Del, key::End, key::End, key::Del, key::AltR},
       "",
       81,
       same},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.app.state().InsertMode = c.insert;
    Make(24, kCols);
    Keys(c.moves);
    for (KeyCode k : c.keys) Keys({k});
    if (!c.run.empty()) h.Type(c.run);
    EXPECT_EQ(h.app.view().Left(), c.left);
    std::vector<ScreenCell> want;
    for (int col = 1; col <= kCols; ++col) want.push_back(Mark(1, col));
    c.edit(want);
    for (int col = 1; col <= kCols; ++col)
      ASSERT_EQ(At(1, col), want[static_cast<size_t>(col - 1)]) << "column " << col;
    // The screen shows the row as the picture holds it, and the next row is untouched.
    for (int col = 1; col <= kScreenCols; ++col)
      ASSERT_EQ(h.Cell(1, col), want[static_cast<size_t>(h.app.view().PictureCol(col) - 1)]);
    for (int col = 1; col <= kCols; ++col) ASSERT_EQ(At(2, col), Mark(2, col));
  }
  // Undo takes an insert back on the whole row.
  h.app.state().InsertMode = true;
  Make(24, kCols);
  Keys(Repeat(key::Right, 4));
  Keys({'z'});
  EXPECT_EQ(At(1, kCols), Mark(1, kCols - 1));
  Keys({key::AltBackspace});
  for (int col = 1; col <= kCols; ++col) ASSERT_EQ(At(1, col), Mark(1, col)) << "column " << col;
  h.app.state().InsertMode = false;
}

// Draw mode's arrows at the screen's edges move the view on, in all four directions, and
// what they lay joins up across the move.
TEST_F(WideEditing, DrawModeArrowsMoveTheViewAtTheEdges) {
  Make(100, 160);
  h.app.view().EditWhole([](CellGrid grid) {
    for (ScreenCell& cell : grid.cells) cell = PictureStore::kBlank;
    return 0;
  });
  Keys({key::AltM, 'l', key::End});
  Keys(Repeat(key::Right, 3));
  EXPECT_EQ(h.app.view().Left(), 4);
  EXPECT_EQ(h.CursorCol(), 80);
  EXPECT_EQ(At(1, 80).ch, 0xC4);  // the line from column 80 on, joined across the moves
  EXPECT_EQ(At(1, 81).ch, 0xC4);
  EXPECT_EQ(At(1, 83).ch, 0xC4);
  EXPECT_EQ(Slot(), "Single 1,83");
  Keys(Repeat(key::Down, 25));
  EXPECT_EQ(h.app.view().Top(), 3);
  EXPECT_EQ(h.CursorRow(), 24);
  EXPECT_EQ(At(1, 83).ch, 0xBF);  // the corner where it turned down
  EXPECT_EQ(At(26, 83).ch, 0xB3);
  Keys(Repeat(key::Up, 25));
  EXPECT_EQ(h.app.view().Top(), 1);
  Keys({key::Esc, key::Home, key::AltM, 'c'});
  Keys(Repeat(key::Left, 2));
  EXPECT_EQ(h.app.view().Left(), 2);
  EXPECT_EQ(h.CursorCol(), 1);
  EXPECT_NE(At(1, 2).ch, ' ');
  EXPECT_NE(At(1, 3).ch, ' ');
  // At the picture's own edges they stop.
  Keys(Repeat(key::Left, 3));
  EXPECT_EQ(h.app.view().Left(), 1);
  EXPECT_EQ(h.CursorCol(), 1);
}

// A click on a picture cell the terminal shows beside or under the screen brings it onto the
// screen, the view moved as little as that takes, and puts the cursor on it.
TEST_F(WideEditing, AClickOutsideTheScreenMovesTheViewToTheCell) {
  struct Case {
    const char* what;
    int row, col;  // as the painter reports them: counted on from the screen's
    int top, left, cursorRow, cursorCol;
  };
  const Case cases[] = {
      {"right of row 10", 10, 150, 1, 71, 10, 80},
      {"under the screen", 30, 20, 7, 1, 24, 20},
      {"under and right", 26, 81, 3, 2, 24, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(100, 160);
    MouseEvent e;
    e.row = c.row;
    e.col = c.col;
    e.outside = true;
    h.keys.Push(e);
    e.action = MouseAction::Release;
    h.keys.Push(e);
    h.Run();
    EXPECT_EQ(h.app.view().Top(), c.top);
    EXPECT_EQ(h.app.view().Left(), c.left);
    EXPECT_EQ(h.CursorRow(), c.cursorRow);
    EXPECT_EQ(h.CursorCol(), c.cursorCol);
    EXPECT_EQ(h.Cell(c.cursorRow, c.cursorCol), Mark(c.row, c.col));
  }
}

}  // namespace
}  // namespace mosaikon
