/*
 * Checks the screen's text, fill, scroll, save and restore operations by running them on a small
 * picture and reading single cells or text back. Rows and columns are 1-based, and a cell is a
 * character followed by its colour. Many tests also look at the output position, which writing
 * operations leave behind for the next one to continue from. Each test gets a new fixture and so a
 * new screen, which means no test depends on another's drawing.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace mosaikon {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  ScreenCell Cell(int row, int col) const { return screen.CellAt(row, col); }
  // The dot differs from the blank of a fresh page, so untouched, blanked and overwritten cells
  // can be told apart.
  void Fill(uint8_t attr) { screen.FillRect(1, 1, 25, 80, attr, '.'); }
  // Marks each row with its own letter so moves can be seen.
  void MarkRows() {
    // Row 1 gets 'A' and row 25 'Y', each with its row number as colour, so a colour that stays
    // behind can be recognised as well.
    for (int r = 1; r <= 25; ++r)
      screen.FillRect(r, 1, 1, 80, static_cast<uint16_t>(r), static_cast<uint8_t>('@' + r));
  }
  Screen screen;
};

TEST_F(ScreenTest, StartsAsOneColourPageOf80By25) {
  const OutputTarget& t = screen.Target();
  EXPECT_EQ(t.rows, 25);
  EXPECT_EQ(t.cols, 80);
  // Bytes, not cells: 25 * 80 * 2.
  EXPECT_EQ(t.size, 4000);
  EXPECT_EQ(t.outputPos, 0);
  EXPECT_FALSE(screen.Video().Monochrome());
  EXPECT_EQ(screen.Video().lastPage, 0);
  EXPECT_NE(screen.Video().underlineShape, screen.Video().fullBlockShape);
}

TEST_F(ScreenTest, PutTextWritesAndLeavesOutputBehindLastCell) {
  screen.PutText(3, 5, 0x1E, "Hi");
  EXPECT_EQ(Cell(3, 5), (ScreenCell{'H', 0x1E}));
  EXPECT_EQ(Cell(3, 6), (ScreenCell{'i', 0x1E}));
  EXPECT_EQ(screen.OutputRow(), 3);
  EXPECT_EQ(screen.OutputCol(), 7);
}

TEST_F(ScreenTest, EmptyStringWritesNothingAndSetsOutputToStart) {
  Fill(7);
  screen.PutText(10, 20, 0x4F, "");
  EXPECT_EQ(Cell(10, 20), (ScreenCell{'.', 7}));
  EXPECT_EQ(screen.OutputRow(), 10);
  EXPECT_EQ(screen.OutputCol(), 20);
}

TEST_F(ScreenTest, LongStringsContinueOnTheNextRow) {
  // Columns 41 to 80 hold exactly 40 characters, so this one fills the last row without wrapping;
  // the 41st character below goes to column 1 of the next row.
  screen.PutText(25, 41, 7, std::string(40, 'x'));
  EXPECT_EQ(Cell(25, 80).ch, 'x');
  EXPECT_EQ(Cell(25, 40).ch, ' ');
  screen.PutText(10, 41, 7, std::string(40, 'a') + "b");
  EXPECT_EQ(Cell(11, 1).ch, 'b');
}

TEST_F(ScreenTest, WritesPastTheLastCellAreDropped) {
  // 'a' and 'b' take the last two cells and the other four characters have nowhere to go; nothing
  // wraps round to the top.
  screen.PutText(25, 79, 7, "abcdef");
  EXPECT_EQ(Cell(25, 80).ch, 'b');
  screen.FillRect(24, 1, 5, 80, 7, 'z');  // runs past row 25
  EXPECT_EQ(Cell(25, 80).ch, 'z');
}

TEST_F(ScreenTest, CharsOnlyKeepsColours) {
  Fill(0x1E);
  screen.PutText(1, 1, CharsOnly, "A");
  screen.FillRect(2, 1, 1, 3, CharsOnly, 'B');
  EXPECT_EQ(Cell(1, 1), (ScreenCell{'A', 0x1E}));
  EXPECT_EQ(Cell(2, 3), (ScreenCell{'B', 0x1E}));
  screen.FillAttr(1, 1, 2, 2, CharsOnly);
  EXPECT_EQ(Cell(1, 1).attr, 0x1E);
  screen.FillAttr(1, 1, 2, 2, 0x70);
  EXPECT_EQ(Cell(2, 2), (ScreenCell{'B', 0x70}));
}

TEST_F(ScreenTest, OnlyLowEightBitsOfArgumentsCount) {
  screen.PutText(256 + 2, 256 + 3, 7, "Q");  // row 2, column 3
  EXPECT_EQ(Cell(2, 3).ch, 'Q');
  Fill(7);
  screen.FillRect(1, 1, 256, 5, 0x20, 'n');  // zero rows: nothing
  EXPECT_EQ(Cell(1, 1).ch, '.');
}

TEST_F(ScreenTest, ZeroSizedRectanglesDoNothing) {
  Fill(7);
  // The 'k' cells would show on row 1 if a restore of zero rows copied anything.
  std::vector<ScreenCell> buf(4, ScreenCell{'k', 1});
  screen.FillRect(1, 1, 0, 5, 7, 'x');
  screen.FillAttr(1, 1, 5, 0, 0x10);
  screen.RestoreRect(1, 1, 0, 2, buf);
  screen.ScrollUp(1, 1, 0, 80, 7);
  screen.ScrollDown(1, 1, 5, 0, 7);
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(Cell(1, c), (ScreenCell{'.', 7}));
}

TEST_F(ScreenTest, FillLeavesOutputBehindLastCell) {
  screen.FillRect(2, 3, 2, 4, 7, '#');
  EXPECT_EQ(screen.OutputRow(), 3);
  EXPECT_EQ(screen.OutputCol(), 7);
  // Starts where the fill before it ended, just right of row 3, column 6, without being given a
  // position.
  screen.FillRectAtOutput(1, 2, 0x4F, '+');
  EXPECT_EQ(Cell(3, 7), (ScreenCell{'+', 0x4F}));
  EXPECT_EQ(Cell(3, 8), (ScreenCell{'+', 0x4F}));
}

TEST_F(ScreenTest, ScrollUpMovesRowsAndBlanksTheBottom) {
  MarkRows();
  // The area is rows 10 to 24. Row 25 lies just below it and must neither move nor be drawn in.
  screen.ScrollUp(10, 1, 15, 80, 0x07);
  EXPECT_EQ(Cell(10, 1).ch, '@' + 11);
  EXPECT_EQ(Cell(23, 80).ch, '@' + 24);
  EXPECT_EQ(Cell(24, 1), (ScreenCell{' ', 0x07}));
  EXPECT_EQ(Cell(25, 1).ch, '@' + 25);
  EXPECT_EQ(screen.OutputRow(), 24);
  EXPECT_EQ(screen.OutputCol(), 1);
}

TEST_F(ScreenTest, ScrollOfOneRowOnlyBlanksIt) {
  MarkRows();
  // The area has no second row to draw from, so row 25 does not move up. CharsOnly keeps colour
  // 24, which MarkRows gave this row.
  screen.ScrollUp(24, 1, 1, 80, CharsOnly);
  EXPECT_EQ(Cell(24, 5), (ScreenCell{' ', 24}));
  EXPECT_EQ(Cell(23, 5).ch, '@' + 23);
}

TEST_F(ScreenTest, ScrollDownMovesRowsAndBlanksTheTop) {
  MarkRows();
  screen.ScrollDown(10, 1, 15, 80, 0x1F);
  EXPECT_EQ(Cell(10, 1), (ScreenCell{' ', 0x1F}));
  EXPECT_EQ(Cell(11, 1).ch, '@' + 10);
  EXPECT_EQ(Cell(24, 1).ch, '@' + 23);
  EXPECT_EQ(Cell(25, 1).ch, '@' + 25);
  EXPECT_EQ(screen.OutputRow(), 10);
}

TEST_F(ScreenTest, SaveThenRestoreOneColumnRightShiftsASegment) {
  screen.PutText(5, 1, 7, "abcdef");
  // Columns 2 to 6 are saved as "bcdef" before columns 3 to 7 are written, so the overlap does no
  // harm and 'b' appears twice.
  std::vector<ScreenCell> buf(5);
  screen.SaveRect(5, 2, 1, 5, buf);
  screen.RestoreRect(5, 3, 1, 5, buf);
  EXPECT_EQ(screen.ReadText(5, 1, 7), "abbcdef");
}

TEST_F(ScreenTest, SubRectanglesAddressAWiderBuffer) {
  screen.PutText(1, 1, 7, "ab");
  screen.PutText(2, 1, 7, "cd");
  std::vector<ScreenCell> buf(4 * 10, ScreenCell{0, 0});
  // The area's top left goes to row 2, column 3 of a buffer 10 wide: index 1 * 10 + 2 = 12. The
  // last cell, one row down and one right, is at 23.
  screen.SaveSubRect(1, 1, 2, 2, 2, 3, 10, buf);
  EXPECT_EQ(buf[1 * 10 + 2].ch, 'a');
  EXPECT_EQ(buf[2 * 10 + 3].ch, 'd');
  screen.RestoreSubRect(20, 70, 2, 2, 2, 3, 10, buf);
  EXPECT_EQ(screen.ReadText(21, 70, 2), "cd");
}

TEST_F(ScreenTest, ReadCharAndReadAttrCarryTheCellInTheLowByte) {
  screen.PutText(7, 7, 0x3C, "Z");
  // Only the low byte is compared; the test makes no demand on the rest of the value.
  EXPECT_EQ(screen.ReadChar(7, 7) & 0xFF, 'Z');
  EXPECT_EQ(screen.ReadAttr(7, 7) & 0xFF, 0x3C);
  EXPECT_EQ(screen.ReadText(7, 7, 0), "");
}

TEST_F(ScreenTest, OutputPositionMovesByRowsAndColumns) {
  screen.SetOutputPos(5, 10);
  screen.MoveOutputPos(2, -3);
  EXPECT_EQ(screen.OutputRow(), 7);
  EXPECT_EQ(screen.OutputCol(), 7);
  screen.OutputNewLine();
  EXPECT_EQ(screen.OutputRow(), 8);
  EXPECT_EQ(screen.OutputCol(), 1);
  EXPECT_EQ(screen.Target().outputPos, static_cast<uint16_t>(CellIndex(8, 1)));
}

TEST_F(ScreenTest, CenteringFollowsTheColumnsGiven) {
  // Leaves 38 blank columns on either side, 1 to 38 and 43 to 80.
  screen.PutTextCentered(1, 1, 80, 7, "abcd");  // (1 + 80 - 1 - 4) / 2 + 1 = 39
  EXPECT_EQ(Cell(1, 39).ch, 'a');
  screen.PutTextCentered(2, 22, 59, 7, "xy");  // (22 + 59 - 1 - 2) / 2 + 1 = 40
  EXPECT_EQ(Cell(2, 40).ch, 'x');
}

TEST_F(ScreenTest, PagesBeyondTheLastAreIgnored) {
  const OutputTarget before = screen.Target();
  // The last page is 0, so neither request may change the target or the page numbers.
  screen.SetWritePage(1);
  screen.SetActivePage(3);
  EXPECT_EQ(screen.Target().base, before.base);
  EXPECT_EQ(screen.Video().page, 0);
  EXPECT_EQ(screen.ActivePage(), 0);
}

TEST_F(ScreenTest, CursorReportsWhatWasSetAndShapesKeepLines) {
  screen.SetCursor(12, 34);
  EXPECT_EQ(screen.CursorRow(), 12);
  EXPECT_EQ(screen.CursorCol(), 34);
  screen.SetCursorShape(0x0607);
  // The hiding bit is joined to the shape's line numbers, 0x0607 becoming 0x2607, so showing the
  // cursor again brings the same lines back.
  screen.SetCursorVisibility(0x2000);
  EXPECT_EQ(screen.GetCursorShape(), 0x2607);
  EXPECT_TRUE(screen.CursorHidden());
  screen.SetCursorVisibility(0);
  EXPECT_EQ(screen.GetCursorShape(), 0x0607);
}

TEST_F(ScreenTest, OperationsFollowTheTargetsColumnCount) {
  std::vector<ScreenCell> buffer(3 * 10, ScreenCell{' ', 0});
  OutputTarget saved = screen.Target();
  screen.Target() = OutputTarget{.base = buffer.data(), .size = 60, .rows = 3, .cols = 10};
  // With 10 columns the text takes columns 9 and 10 and continues at row 3, column 1; counting by
  // 80 would miss the buffer.
  screen.PutText(2, 9, 7, "abc");
  // The buffer is local and goes before the screen does, so the target must not be left pointing
  // into it.
  screen.Target() = saved;
  EXPECT_EQ(buffer[1 * 10 + 8].ch, 'a');
  EXPECT_EQ(buffer[2 * 10 + 0].ch, 'c');
}

}  // namespace
}  // namespace mosaikon
