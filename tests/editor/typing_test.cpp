/*
 * Presses keys in a headless editor holding a picture of one screen and checks what each leaves
 * behind: the character and attribute of the cells, the cursor, and the position and colour sample
 * on status row 25. A fresh editor is built for each test, so colours, tab stops and insert mode
 * start at their defaults, while within a test every key builds on the ones before it. Rows 1 to
 * 24 are the picture.
 */
#include <gtest/gtest.h>

#include "cli/headless.h"

namespace mosaikon {
namespace {

class Typing : public ::testing::Test {
 protected:
  // Moves the loop cursor and the screen's cursor together, since keys act from the first and the
  // checks read the second. No key is pressed, so this is not an arrival on the row as Up or Down
  // would make it.
  void Go(int row, int col) {
    h.app.text().SetLoopCursor(row, col);
    h.app.screen().SetCursor(row, col);
  }
  Headless h;
};

TEST_F(Typing, TypedCharactersTakeTheCurrentColourAndAdvance) {
  h.app.state().CurrentAttr = 0x1E;
  h.Type("Hi");
  EXPECT_EQ(h.Cell(1, 1), (ScreenCell{'H', 0x1E}));
  EXPECT_EQ(h.Cell(1, 2), (ScreenCell{'i', 0x1E}));
  EXPECT_EQ(h.CursorCol(), 3);
  EXPECT_EQ(h.Text(25, 2, 8), "( 1, 3)");
}

// On row 24 the wrap goes back to column 1 of the same row, because a picture of one screen has no
// row below to bring into view.
TEST_F(Typing, WrapsAtColumn80AndNeverScrollsPastRow24) {
  Go(5, 80);
  h.Type("x");
  EXPECT_EQ(h.CursorRow(), 6);
  EXPECT_EQ(h.CursorCol(), 1);
  Go(24, 80);
  h.Type("y");
  EXPECT_EQ(h.Cell(24, 80).ch, 'y');
  EXPECT_EQ(h.CursorRow(), 24);
  EXPECT_EQ(h.CursorCol(), 1);
  EXPECT_EQ(h.Text(25, 2, 8), "(24, 1)");
}

TEST_F(Typing, InsertModeShiftsTheRestOfTheRow) {
  Go(3, 1);
  // Index 4 is column 5 and index 79 is column 80, so E and Z mark the insertion point and the
  // cell that will be lost. Inserting q moves E to column 6 and the a of column 79 over Z.
  h.Type(std::string(80, 'a').replace(4, 1, "E").replace(79, 1, "Z"));
  Go(3, 5);
  h.Press(key::Ins);
  h.Type("q");
  EXPECT_EQ(h.Text(3, 4, 7), "aqEa");
  EXPECT_EQ(h.Cell(3, 80).ch, 'a');  // the old column 80 fell off
  Go(3, 80);
  h.Type("w");
  EXPECT_EQ(h.Cell(3, 80).ch, 'w');
  EXPECT_EQ(h.Cell(3, 79).ch, 'a');
}

TEST_F(Typing, InsCyclesTheCursorShape) {
  const VideoState& v = h.app.screen().Video();
  h.Press(key::Ins);
  EXPECT_TRUE(h.app.state().InsertMode);
  EXPECT_EQ(h.app.screen().GetCursorShape(), v.fullBlockShape);
  h.Press(key::Ins);
  EXPECT_EQ(h.app.screen().GetCursorShape(), v.underlineShape);
}

TEST_F(Typing, FunctionKeysTypeTheCurrentSet) {
  h.Press(key::F1);
  EXPECT_EQ(h.Cell(1, 1).ch, 0xDA);
  h.Press(0x6900);  // Alt-F2: set 2
  h.Press(0x3F00);  // F5
  EXPECT_EQ(h.Cell(1, 2).ch, 0xCD);
  h.Press(key::CtrlF5);  // set 15
  h.Press(key::F10);
  EXPECT_EQ(h.Cell(1, 3).ch, 0x9A);
  h.Press(0x6E00);  // Alt-F7: set 7
  h.Press(key::F1);
  EXPECT_EQ(h.Cell(1, 4).ch, 0x01);  // stored, not acted on
}

TEST_F(Typing, UnlistedExtendedKeyAdvancesWithoutStoring) {
  h.Type("ab");
  // Back over the a, so that a stored blank would show; on an empty cell it could not be told from
  // nothing stored.
  Go(1, 1);
  h.Press(key::ShiftF10);
  EXPECT_EQ(h.Text(1, 1, 2), "ab");
  EXPECT_EQ(h.CursorCol(), 2);
}

TEST_F(Typing, KeysWithoutAFunctionChangeNothing) {
  h.Type("ab");
  const auto before = h.app.screen().Cells();
  // Alt-Z is redo, which has nothing to do here because nothing was undone.
  for (KeyCode k : {key::Esc, key::AltJ, key::AltO, key::AltQ, key::AltW, key::AltZ}) {
    h.Press(k);
  }
  EXPECT_EQ(h.app.screen().Cells(), before);
  EXPECT_EQ(h.CursorCol(), 3);
}

TEST_F(Typing, BackspaceBlanksInWhiteOnBlackAndStopsAtColumnOne) {
  h.app.state().CurrentAttr = 0x4E;
  h.Type("ab");
  h.Press(key::Backspace);
  EXPECT_EQ(h.Cell(1, 2), (ScreenCell{' ', 15}));
  EXPECT_EQ(h.CursorCol(), 2);
  Go(2, 1);
  const auto before = h.app.screen().Cells();
  h.Press(key::Backspace);
  // The status row is left out of the comparison, as its position is brought up to date by the
  // key.
  for (int i = 0; i < 24 * 80; ++i) ASSERT_EQ(h.app.screen().Cells()[i], before[i]) << i;
  EXPECT_EQ(h.Text(25, 2, 8), "( 2, 1)");
}

TEST_F(Typing, EnterGoesToColumnOneOfTheNextRowButStaysOnRow24) {
  Go(4, 30);
  h.Press(key::Enter);
  EXPECT_EQ(h.CursorRow(), 5);
  EXPECT_EQ(h.CursorCol(), 1);
  Go(24, 30);
  h.Press(key::Enter);
  EXPECT_EQ(h.CursorRow(), 24);
  EXPECT_EQ(h.CursorCol(), 1);
}

// Right at column 80 stays there, unlike a typed character, which wraps.
TEST_F(Typing, MovesStopAtTheEdges) {
  struct Case {
    int row, col;
    KeyCode key;
    int wantRow, wantCol;
  } cases[] = {
      {1, 5, key::Up, 1, 5},      {24, 5, key::Down, 24, 5},  {3, 1, key::Left, 3, 1},
      {3, 80, key::Right, 3, 80}, {3, 40, key::Home, 3, 1},   {3, 40, key::End, 3, 80},
      {9, 40, key::PgUp, 1, 40},  {9, 40, key::PgDn, 24, 40}, {9, 40, key::Down, 10, 40},
  };
  for (const Case& c : cases) {
    Go(c.row, c.col);
    h.Press(c.key);
    EXPECT_EQ(h.CursorRow(), c.wantRow) << std::hex << c.key;
    EXPECT_EQ(h.CursorCol(), c.wantCol) << std::hex << c.key;
  }
  Go(7, 41);
  h.Press(key::Right);
  EXPECT_EQ(h.Text(25, 2, 8), "( 7,42)");
}

TEST_F(Typing, TabAndBackTabUseTheStops) {
  h.Press(key::Tab);
  EXPECT_EQ(h.CursorCol(), 10);
  EXPECT_EQ(h.Text(25, 2, 8), "( 1,10)");
  Go(1, 75);
  h.Press(key::Tab);
  EXPECT_EQ(h.CursorCol(), 80);
  h.Press(key::Tab);
  EXPECT_EQ(h.CursorCol(), 80);
  h.Press(key::ShiftTab);
  EXPECT_EQ(h.CursorCol(), 70);
  Go(1, 10);
  h.Press(key::ShiftTab);
  // Column 10 is the first stop, so with none to its left the cursor stays instead of going to
  // column 1.
  EXPECT_EQ(h.CursorCol(), 10);
  h.Type("x");  // the loop cursor followed the tab
  EXPECT_EQ(h.Cell(1, 10).ch, 'x');
}

TEST_F(Typing, DeleteShiftsLeftAndFillsInTheClearColour) {
  h.app.state().ClearAttr = 0x3F;
  h.Type("abc");
  Go(1, 1);
  h.Press(key::Del);
  EXPECT_EQ(h.Text(1, 1, 3), "bc ");
  EXPECT_EQ(h.Cell(1, 80), (ScreenCell{' ', 0x3F}));
  Go(2, 80);
  h.Type("z");
  // Typing z in column 80 wrapped the cursor to row 3, so it has to be put back.
  Go(2, 80);
  h.Press(key::Del);
  EXPECT_EQ(h.Cell(2, 80), (ScreenCell{' ', 0x3F}));
  EXPECT_EQ(h.CursorCol(), 80);
}

TEST_F(Typing, InsertAndDeleteLine) {
  for (int r = 1; r <= 24; ++r)
    h.app.screen().FillRect(r, 1, 1, 80, 7, static_cast<uint8_t>('@' + r));
  Go(24, 1);
  h.Press(key::AltI);
  EXPECT_EQ(h.Text(24), std::string(80, ' '));
  EXPECT_EQ(h.Cell(23, 1).ch, '@' + 23);
  Go(1, 1);
  h.Press(key::AltY);
  EXPECT_EQ(h.Cell(1, 1).ch, '@' + 2);
  EXPECT_EQ(h.Cell(22, 1).ch, '@' + 23);
  EXPECT_EQ(h.Cell(24, 1), (ScreenCell{' ', 15}));
  EXPECT_EQ(h.Cell(25, 1).ch, ' ');  // status row untouched
  // After the deletion row 3 holds what began on row 4; the insert pushes it down to row 4 again.
  Go(3, 1);
  h.Press(key::AltI);
  EXPECT_EQ(h.Cell(3, 1), (ScreenCell{' ', 15}));
  EXPECT_EQ(h.Cell(4, 1).ch, '@' + 4);
}

TEST_F(Typing, RestoreLineUndoesTheRowSinceArriving) {
  h.Press(key::AltR);  // before any vertical move the snapshot is zero bytes
  EXPECT_EQ(h.Cell(1, 1), (ScreenCell{0, 0}));
  EXPECT_EQ(h.Cell(1, 80), (ScreenCell{0, 0}));
  h.Press(key::Down);
  h.Type("abc");
  h.Press(key::AltR);
  EXPECT_EQ(h.Text(2, 1, 3), "   ");
  // Restoring the line left the cursor at column 4, so xyz lands in columns 4 to 6.
  h.Type("xyz");
  h.Press(key::Up);
  h.Press(key::Down);  // arriving again retakes the snapshot
  h.Press(key::AltR);
  EXPECT_EQ(h.Text(2, 4, 6), "xyz");
}

// Foreground numbers from 16 up are the blinking colours: 30 is 16 + 14, giving 14 with bit 7 set.
// Steps run from 0 to 30, and 31 also steps up to 0. The background goes from 0 to 7 in the high
// digit, so 7 over foreground 0 is 0x70.
TEST_F(Typing, ColourStepsCycle) {
  EditorState& s = h.app.state();
  s.ForeNumber = 30;
  h.Press(key::CtrlUp);
  EXPECT_EQ(s.ForeNumber, 0);
  h.Press(key::CtrlDown);
  EXPECT_EQ(s.ForeNumber, 30);
  EXPECT_EQ(s.CurrentAttr, 14 + 128);
  s.ForeNumber = 31;
  h.Press(key::CtrlUp);
  EXPECT_EQ(s.ForeNumber, 0);
  EXPECT_EQ(s.CurrentAttr, 0);
  h.Press(key::CtrlLeft);
  EXPECT_EQ(s.BackNumber, 7);
  EXPECT_EQ(s.CurrentAttr, 0x70);
  h.Press(key::CtrlRight);
  EXPECT_EQ(s.BackNumber, 0);
  EXPECT_EQ(h.Cell(25, 10).attr, s.CurrentAttr);
}

// Alt-U copies the attribute under the cursor but leaves the colour numbers at 15 and 0. The step
// therefore gives background 1 with foreground 15, not a step on from 0x1E.
TEST_F(Typing, TakenColourLastsUntilTheNextStep) {
  h.app.screen().PutText(1, 1, 0x1E, "Q");
  h.Press(key::AltU);
  EXPECT_EQ(h.app.state().CurrentAttr, 0x1E);
  EXPECT_EQ(h.Cell(25, 10).attr, 0x1E);
  h.Type("k");
  EXPECT_EQ(h.Cell(1, 1), (ScreenCell{'k', 0x1E}));
  h.Press(key::CtrlRight);  // recomputed from the numbers: 15 on blue
  EXPECT_EQ(h.app.state().CurrentAttr, 0x1F);
}

}  // namespace
}  // namespace mosaikon
