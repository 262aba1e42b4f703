/*
 * Feeds escape sequences and plain text to AnsiInterpreter one byte at a time and checks the
 * cells, attribute and positions that result. The fixture joins a real Screen and TerminalState to
 * the interpreter, and both carry state from one feed to the next, so table cases set their
 * starting position or attribute again before feeding. The terminal covers rows 1 to 24 of a
 * 25-row screen, which lets row 25 show whether drawing or erasing went past the bottom. Position
 * is checked in two places, the terminal's row and column and the screen's own cursor, because an
 * unfinished sequence may move neither.
 */
#include "files/ansi_interpreter.h"

#include <gtest/gtest.h>

#include <string>

namespace mosaikon {
namespace {

using namespace std::string_literals;

class AnsiInterpreterTest : public ::testing::Test {
 protected:
  AnsiInterpreterTest() {
    terminal.TerminalInit(7, 7, 24, 80);
    // The fill takes in row 25, below the terminal's bottom, and uses a character and attribute
    // the tests don't draw, so an untouched cell differs from one blanked with 0x07 or with the
    // current attribute.
    screen.FillRect(1, 1, 25, 80, 0x2A, '.');
  }
  ScreenCell Cell(int row, int col) const { return screen.CellAt(row, col); }
  void Feed(const std::string& bytes) {
    for (char c : bytes) ansi.AnsiPutChar(static_cast<uint8_t>(c));
  }
  // Moves the terminal position alone; the screen's cursor keeps its old place until the
  // interpreter updates it during a feed.
  void At(int row, int col) {
    terminal.row = static_cast<int16_t>(row);
    terminal.col = static_cast<int16_t>(col);
  }
  void ExpectPosition(int row, int col) const {
    EXPECT_EQ(terminal.row, row);
    EXPECT_EQ(terminal.col, col);
  }
  bool RowIs(int row, ScreenCell cell) const {
    for (int c = 1; c <= 80; ++c) {
      if (Cell(row, c) != cell) return false;
    }
    return true;
  }

  Screen screen;
  TerminalState terminal;
  // Declared after the screen and terminal because it is built from them. It works on this same
  // terminal, so a test can set terminal.attr directly and the next feed uses it.
  AnsiInterpreter ansi{screen, terminal};
};

TEST_F(AnsiInterpreterTest, EraseDisplayUsesDefaultAndFormFeedCurrentAttribute) {
  terminal.attr = 0x1E;
  terminal.reverse = 1;
  At(5, 5);
  Feed("\x1b[2J");
  for (int r = 1; r <= 24; ++r) EXPECT_TRUE(RowIs(r, {' ', 0x07})) << r;
  EXPECT_TRUE(RowIs(25, {'.', 0x2A}));
  ExpectPosition(1, 1);
  EXPECT_EQ(terminal.attr, 7);
  EXPECT_EQ(terminal.reverse, 0);

  // The erase above put the attribute back to 7, so it has to be set again to show that form feed
  // blanks with the current one.
  terminal.attr = 0x1E;
  At(9, 9);
  Feed("\x0c");
  for (int r = 1; r <= 24; ++r) EXPECT_TRUE(RowIs(r, {' ', 0x1E})) << r;
  EXPECT_TRUE(RowIs(25, {'.', 0x2A}));
  ExpectPosition(1, 1);
}

TEST_F(AnsiInterpreterTest, TextWrapsAtColumn80AndNeverScrolls) {
  terminal.attr = 0x1F;
  Feed(std::string(80, 'a') + "b");
  EXPECT_EQ(Cell(1, 80), (ScreenCell{'a', 0x1F}));
  EXPECT_EQ(Cell(2, 1), (ScreenCell{'b', 0x1F}));
  ExpectPosition(2, 2);
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorCol(), 2);

  At(24, 1);
  // Eighty characters fill row 24 and wrap to column 1 of the same row. The "yz" that follows
  // overwrites columns 1 and 2, and the line feeds change neither row nor column.
  Feed(std::string(80, 'x'));
  ExpectPosition(24, 1);
  Feed("yz\n\n\n");
  EXPECT_EQ(Cell(24, 1), (ScreenCell{'y', 0x1F}));
  EXPECT_EQ(Cell(24, 80), (ScreenCell{'x', 0x1F}));
  ExpectPosition(24, 3);
  EXPECT_TRUE(RowIs(25, {'.', 0x2A}));
}

TEST_F(AnsiInterpreterTest, ControlCharacters) {
  struct Case {
    int col;
    std::string bytes;
    int row, expectCol;
  };
  // Tab goes to column (col / 9 + 1) * 9 + 1 in whole numbers: 8 gives 10, 9 gives 19. From 72
  // that would be 82, past column 80, so it lands on column 1 of the next row.
  const Case cases[] = {
      {1, "\t", 5, 10},  {8, "\t", 5, 10},  {9, "\t", 5, 19},  {17, "\t", 5, 19}, {18, "\t", 5, 28},
      {63, "\t", 5, 73}, {71, "\t", 5, 73}, {72, "\t", 6, 1},  {80, "\t", 6, 1},  {1, "\b", 5, 1},
      {7, "\b", 5, 6},   {40, "\r", 5, 1},  {40, "\n", 6, 40},
  };
  for (const Case& c : cases) {
    At(5, c.col);
    Feed(c.bytes);
    EXPECT_EQ(terminal.row, c.row) << "col " << c.col << " byte " << int(c.bytes[0]);
    EXPECT_EQ(terminal.col, c.expectCol) << "col " << c.col << " byte " << int(c.bytes[0]);
    EXPECT_EQ(screen.CursorCol(), c.expectCol);
  }
  // None of them drew anything.
  EXPECT_TRUE(RowIs(5, {'.', 0x2A}));
}

TEST_F(AnsiInterpreterTest, GraphicsRenditions) {
  struct Case {
    uint8_t start;
    std::string seq;
    uint8_t expect;
  };
  // Colours 33 and 37 come out bright, while the others keep the intensity bit: 33;34 from 0x07
  // goes through 0x0E to 0x09. An empty parameter counts as 0, and unknown numbers change nothing.
  // Reverse swaps the colour bits but leaves intensity in place, so 0x1E becomes 0x69; a colour
  // set after it in the same sequence lands in the other half, as 7;31 giving 0x40 shows.
  const Case cases[] = {
      {0x07, "\x1b[1;31m", 0x0C},       {0x17, "\x1b[1;31m", 0x14},  {0x1E, "\x1b[0;37;40m", 0x0F},
      {0x1E, "\x1b[0;33;40m", 0x0E},    {0x1E, "\x1b[7m", 0x69},     {0x1E, "\x1b[m", 0x07},
      {0x1E, "\x1b[1;;34m", 0x01},      {0x07, "\x1b[33;34m", 0x09}, {0x07, "\x1b[5;4m", 0x8F},
      {0x03, "\x1b[8m", 0x33},          {0x07, "\x1b[7;31m", 0x40},  {0x07, "\x1b[7;41m", 0x74},
      {0x07, "\x1b[44;2;99;-3m", 0x17}, {0x07, "\x1b[ 32m", 0x02},   {0x07, "\x1b[+32m", 0x02},
      {0x07, "\x1b[1\0;31m"s, 0x0F},  // a collected NUL ends the parameter text
  };
  for (const Case& c : cases) {
    terminal.attr = c.start;
    terminal.reverse = 0;
    Feed(c.seq);
    EXPECT_EQ(terminal.attr, c.expect) << c.seq.substr(1);
    EXPECT_EQ(terminal.paramLen, 0);
  }
}

TEST_F(AnsiInterpreterTest, ReverseVideoOnMonochromeAdapter) {
  screen.Video().adapter = 1;
  terminal.attr = 0x07;
  Feed("\x1b[7m");
  EXPECT_EQ(terminal.attr, 0x70);
  terminal.attr = 0x8F;
  Feed("\x1b[7m");
  EXPECT_EQ(terminal.attr, 0xF8);
  terminal.attr = 0x1F;
  // A coloured background isn't swapped here: 0x1F becomes 0x0F, where 0x8F above keeps its blink
  // and intensity bits and trades the rest.
  Feed("\x1b[7m");
  EXPECT_EQ(terminal.attr, 0x0F);
}

TEST_F(AnsiInterpreterTest, CursorMovesAreClamped) {
  struct Case {
    int row, col;
    std::string seq;
    int expectRow, expectCol;
  };
  // Up, down, left and right use the first number, default to 1 and accept 0 as no move; n moves
  // left like D. For H and f, a missing row leaves the position's row alone, and text starting
  // with ';' moves nothing.
  const Case cases[] = {
      {10, 10, "\x1b[3;4A", 7, 10},
      {2, 10, "\x1b[5A", 1, 10},
      {10, 10, "\x1b[0A", 10, 10},
      {10, 10, "\x1b[B", 11, 10},
      {22, 10, "\x1b[9B", 24, 10},
      {10, 78, "\x1b[5C", 10, 80},
      {10, 10, "\x1b[4D", 10, 6},
      {10, 3, "\x1b[4n", 10, 1},
      {10, 10, "\x1b[?2A", 9, 10},
      {10, 10, "\x1b[0;0H", 1, 1},
      {10, 10, "\x1b[99;99H", 24, 80},
      {5, 7, "\x1b[H", 5, 1},
      {5, 7, "\x1b[  f", 5, 1},
      {5, 7, "\x1b[;5H", 5, 7},
      {5, 7, "\x1b[12H", 12, 1},
      {5, 7, "\x1b[12;H", 12, 1},
      {5, 7, "\x1b[3;33f", 3, 33},
      {5, 7, "\x1b[ 3; 9H", 3, 9},
      {5, 7, "\x1b[99999999999999999B", 24, 7},
  };
  for (const Case& c : cases) {
    At(c.row, c.col);
    Feed(c.seq);
    EXPECT_EQ(terminal.row, c.expectRow) << c.seq.substr(1);
    EXPECT_EQ(terminal.col, c.expectCol) << c.seq.substr(1);
    EXPECT_EQ(screen.CursorRow(), c.expectRow) << c.seq.substr(1);
    EXPECT_EQ(screen.CursorCol(), c.expectCol) << c.seq.substr(1);
  }
}

TEST_F(AnsiInterpreterTest, SaveAndRestorePosition) {
  At(6, 9);
  // With nothing saved yet, restore goes to row 1, column 1.
  Feed("\x1b[u");
  ExpectPosition(1, 1);
  At(6, 9);
  Feed("\x1b[s\x1b[20;30H\x1b[u");
  ExpectPosition(6, 9);
}

TEST_F(AnsiInterpreterTest, EraseDisplayOnlyWithTwoAsLastCharacter) {
  for (const char* seq : {"\x1b[J", "\x1b[0J", "\x1b[1J", "\x1b[2;1J"}) {
    At(3, 3);
    Feed(seq);
    EXPECT_EQ(Cell(1, 1), (ScreenCell{'.', 0x2A})) << seq + 1;
    ExpectPosition(3, 3);
  }
  // The parameter's last character decides, so 12 erases just as 2 does, while 2;1 above doesn't.
  Feed("\x1b[12J");
  EXPECT_EQ(Cell(24, 80), (ScreenCell{' ', 0x07}));
  ExpectPosition(1, 1);
}

TEST_F(AnsiInterpreterTest, EraseLineFromCursorUnlessAtLastColumn) {
  terminal.attr = 0x4E;
  At(4, 80);
  Feed("\x1b[K");
  EXPECT_EQ(Cell(4, 80), (ScreenCell{'.', 0x2A}));
  At(4, 70);
  // Lower-case k works like K, and the 1 has no effect: the erase still runs from the cursor to
  // column 80.
  Feed("\x1b[1k");
  EXPECT_EQ(Cell(4, 69), (ScreenCell{'.', 0x2A}));
  for (int c = 70; c <= 80; ++c) EXPECT_EQ(Cell(4, c), (ScreenCell{' ', 0x4E})) << c;
  EXPECT_EQ(Cell(5, 1), (ScreenCell{'.', 0x2A}));
  ExpectPosition(4, 70);
}

TEST_F(AnsiInterpreterTest, StrayEscapes) {
  Feed("\x1bx");
  EXPECT_EQ(Cell(1, 1).ch, 'x');
  // The second escape is drawn as character 27 and ends the wait for '[', so "[1m" is plain text
  // and the attribute stays 7.
  Feed("\x1b\x1b[1m");
  EXPECT_EQ(Cell(1, 2).ch, 27);
  EXPECT_EQ(Cell(1, 3).ch, '[');
  EXPECT_EQ(Cell(1, 4).ch, '1');
  EXPECT_EQ(Cell(1, 5).ch, 'm');
  EXPECT_EQ(terminal.attr, 7);
  // Letters not in the table end the sequence quietly.
  Feed("\x1b[5Zq");
  EXPECT_EQ(Cell(1, 6).ch, 'q');
}

TEST_F(AnsiInterpreterTest, HardwareCursorStaysDuringSequence) {
  At(3, 4);
  Feed("A\x1b[1;3");
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.CursorCol(), 5);
  EXPECT_EQ(terminal.inSequence, 1);
}

TEST_F(AnsiInterpreterTest, TwentiethParameterCharacterAbandonsSequence) {
  Feed("\x1b[" + std::string(18, '0') + "1m");  // 19 characters still count
  EXPECT_EQ(terminal.attr, 0x0F);
  At(10, 10);
  // The '3' is the twentieth parameter character. It is swallowed and the sequence dropped, so 'A'
  // is drawn instead of moving the cursor up.
  Feed("\x1b[" + std::string(19, '0') + "3AB");
  ExpectPosition(10, 12);
  EXPECT_EQ(Cell(10, 10).ch, 'A');
  EXPECT_EQ(Cell(10, 11).ch, 'B');
  EXPECT_EQ(terminal.inSequence, 0);
  EXPECT_EQ(terminal.paramLen, 0);
}

TEST_F(AnsiInterpreterTest, ControlBytesInsideSequenceAreParameters) {
  At(10, 10);
  Feed(
      "\x1b[\n\x0c"
      "2A");  // white space before the number is skipped
  ExpectPosition(8, 10);
  Feed(
      "\x1b[\x1b"
      "2A");  // anything else hides it: count 1
  ExpectPosition(7, 10);
  EXPECT_EQ(Cell(1, 1), (ScreenCell{'.', 0x2A}));
}

// With bottom and right at 0, the limits used for wrapping and clamping are unset; text, controls
// and sequences must still leave row 25 as filled.
TEST_F(AnsiInterpreterTest, StateBeforeInitWritesNothingOutside) {
  TerminalState blank;  // bottom and right still 0
  AnsiInterpreter raw(screen, blank);
  for (int i = 0; i < 300; ++i) raw.AnsiPutChar(static_cast<uint8_t>('a' + i % 26));
  raw.AnsiPutChar('\t');
  raw.AnsiPutChar('\n');
  for (char c : std::string("\x1b[99;99H\x1b[5B\x1b[9C\x1b[K!")) raw.AnsiPutChar(uint8_t(c));
  EXPECT_TRUE(RowIs(25, {'.', 0x2A}));
}

}  // namespace
}  // namespace mosaikon
