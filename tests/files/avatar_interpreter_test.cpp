/*
 * Feeds short byte strings through the AVATAR interpreter and compares the resulting cells,
 * attribute and cursor with expected values. The screen starts with a different character and
 * attribute in each row, so a cell shows which row it came from after a scroll or shift. Bytes go
 * from a string stream through the AVATAR interpreter, with the ANSI interpreter behind it, and
 * both work on one screen and one terminal state. That state outlives a single feed, so later
 * steps of a test build on the attribute and position left by earlier ones.
 */
#include "files/avatar_interpreter.h"

#include <gtest/gtest.h>

#include <string>

namespace mosaikon {
namespace {

using namespace std::string_literals;

class AvatarInterpreterTest : public ::testing::Test {
 protected:
  // The terminal's drawing area is 24 by 80, while the marking also covers row 25, so a test can
  // tell when a command reaches below that area. Row 1 holds 'A' on 0x21 and row 25 holds 'Y' on
  // 0x39.
  AvatarInterpreterTest() {
    terminal.TerminalInit(7, 7, 24, 80);
    for (int r = 1; r <= 25; ++r) {
      screen.FillRect(r, 1, 1, 80, static_cast<uint16_t>(0x20 + r), static_cast<uint8_t>('@' + r));
    }
  }
  ScreenCell Cell(int row, int col) const { return screen.CellAt(row, col); }
  // The stream ends with the string, so a command cut short here meets the end of the file. It
  // does not pick up operands from the next call.
  void Feed(const std::string& bytes) {
    StringByteStream stream(bytes);
    avatar.DrawStream(stream);
  }
  // Sets the terminal's position and the screen's cursor together, because ExpectPosition compares
  // both.
  void At(int row, int col) {
    terminal.row = static_cast<int16_t>(row);
    terminal.col = static_cast<int16_t>(col);
    screen.SetCursor(row, col);
  }
  void ExpectPosition(int row, int col) const {
    EXPECT_EQ(terminal.row, row);
    EXPECT_EQ(terminal.col, col);
    EXPECT_EQ(screen.CursorRow(), row);
    EXPECT_EQ(screen.CursorCol(), col);
  }
  // The marking the fixture starts with.
  static ScreenCell Mark(int row) {
    return {static_cast<uint8_t>('@' + row), static_cast<uint8_t>(0x20 + row)};
  }

  // Order matters: members are built in declaration order, and the interpreters are constructed
  // from the screen and terminal above them.
  Screen screen;
  TerminalState terminal;
  AnsiInterpreter ansi{screen, terminal};
  AvatarInterpreter avatar{screen, terminal, ansi};
};

TEST_F(AvatarInterpreterTest, RepeatWrapsLikeTypedCharacters) {
  terminal.attr = 0x1C;
  At(1, 78);
  // The literal is split because a hex escape takes in all hex digits that follow, and 'A' is one.
  // Byte 0x19 is followed by the character and then the count: five from column 78 fill 78 to 80
  // and then columns 1 and 2 of row 2.
  Feed(
      "\x19"
      "A\x05");
  for (int c : {78, 79, 80}) EXPECT_EQ(Cell(1, c), (ScreenCell{'A', 0x1C})) << c;
  EXPECT_EQ(Cell(2, 1), (ScreenCell{'A', 0x1C}));
  EXPECT_EQ(Cell(2, 2), (ScreenCell{'A', 0x1C}));
  EXPECT_EQ(Cell(2, 3), Mark(2));
  ExpectPosition(2, 3);
}

TEST_F(AvatarInterpreterTest, RepeatCountsAndControls) {
  At(3, 3);
  // The s suffix keeps the zero count in the string; a plain C string would end before it. A count
  // of 0 draws nothing.
  Feed("\x19Q\x00"s);
  EXPECT_EQ(Cell(3, 3), Mark(3));
  // A repeated control still acts as a control: three line feeds go from row 3 to row 6 and keep
  // column 3.
  Feed("\x19\x0a\x03"s);
  ExpectPosition(6, 3);
  Feed("\x19\x00\x04"s);
  for (int c = 3; c <= 6; ++c) EXPECT_EQ(Cell(6, c), (ScreenCell{0, 7})) << c;
  // A repeated AVATAR lead byte is drawn, not read as a code.
  Feed("\x19\x16\x02\x19\x19\x01"s);
  EXPECT_EQ(Cell(6, 7).ch, 22);
  EXPECT_EQ(Cell(6, 8).ch, 22);
  EXPECT_EQ(Cell(6, 9).ch, 25);
  // Cut off by the end of the file: nothing.
  Feed("\x19Z");
  EXPECT_EQ(Cell(6, 10), Mark(6));
  ExpectPosition(6, 10);
}

TEST_F(AvatarInterpreterTest, RepeatedFormFeedAndClearCode) {
  terminal.attr = 0x4F;
  terminal.defaultAttr = 0x17;
  // The two attributes differ to show which one does the clearing: the repeated form feed uses the
  // current 0x4F and keeps it, while the bare one below uses the default 0x17 and leaves 7 as
  // current.
  Feed("\x19\x0c\x02");
  EXPECT_EQ(Cell(24, 80), (ScreenCell{' ', 0x4F}));
  EXPECT_EQ(Cell(25, 1), Mark(25));
  EXPECT_EQ(terminal.attr, 0x4F);
  terminal.attr = 0x4F;
  Feed("\x0c");
  EXPECT_EQ(Cell(1, 1), (ScreenCell{' ', 0x17}));
  EXPECT_EQ(Cell(24, 80), (ScreenCell{' ', 0x17}));
  EXPECT_EQ(Cell(25, 1), Mark(25));
  EXPECT_EQ(terminal.attr, 7);
  ExpectPosition(1, 1);
}

TEST_F(AvatarInterpreterTest, RepeatedFormFeedInsideSequenceIsParameterText) {
  // 20 form feeds fill the parameters and drop the sequence; a 21st clears.
  Feed("\x1b[\x19\x0c\x14");
  EXPECT_EQ(Cell(3, 3), Mark(3));
  EXPECT_EQ(terminal.inSequence, 0);
  Feed("\x1b[\x19\x0c\x15");
  EXPECT_EQ(Cell(3, 3), (ScreenCell{' ', 7}));
}

TEST_F(AvatarInterpreterTest, AttributeAndBlink) {
  // The attribute operand loses its top bit, so 0x9F becomes 0x1F; the blink command then sets
  // that bit again.
  Feed("\x16\x01\x9f");
  EXPECT_EQ(terminal.attr, 0x1F);
  Feed("\x16\x02");
  EXPECT_EQ(terminal.attr, 0x9F);
  Feed("\x16\x01");  // operand lost at the end of the file
  // The end of the stream reads as -1, whose low seven bits are 0x7F.
  EXPECT_EQ(terminal.attr, 0x7F);
}

TEST_F(AvatarInterpreterTest, CursorCommandsAreClamped) {
  struct Case {
    int row, col;
    std::string bytes;
    int expectRow, expectCol;
  };
  // Row 30 and column 100 are cut to 24 and 80, and zeros are raised to 1. A missing column also
  // ends up as 1.
  const Case cases[] = {
      {5, 5, "\x16\x08\x1e\x64", 24, 80}, {5, 5, "\x16\x08\x00\x00"s, 1, 1},
      {5, 5, "\x16\x08\x07", 7, 1},       {5, 5, "\x16\x03", 4, 5},
      {1, 5, "\x16\x03", 1, 5},           {5, 5, "\x16\x04", 6, 5},
      {24, 5, "\x16\x04", 24, 5},         {5, 5, "\x16\x05", 5, 4},
      {5, 1, "\x16\x05", 5, 1},           {5, 5, "\x16\x06", 5, 6},
      {5, 80, "\x16\x06", 5, 80},         {5, 5, "\x16\x09", 5, 5},
  };
  for (const Case& c : cases) {
    At(c.row, c.col);
    Feed(c.bytes);
    ExpectPosition(c.expectRow, c.expectCol);
  }
  EXPECT_EQ(Cell(5, 5), Mark(5));
}

TEST_F(AvatarInterpreterTest, OutOfRangeSubCommandTakesOnlyItsByte) {
  Feed("\x16\x00Hi"s);
  EXPECT_EQ(Cell(1, 1).ch, 'H');
  EXPECT_EQ(Cell(1, 2).ch, 'i');
  // Had 0x01 been taken as a command here, 'Z' would have become the attribute; instead both are
  // drawn and the attribute stays 7.
  Feed("\x16\x10\x01Z"s);
  EXPECT_EQ(Cell(1, 3).ch, 1);
  EXPECT_EQ(Cell(1, 4).ch, 'Z');
  EXPECT_EQ(terminal.attr, 7);
}

TEST_F(AvatarInterpreterTest, SkipCommandDrawsNothing) {
  // The byte 2 and the three after it are swallowed, so 'Q' is the first character drawn.
  Feed("\x16\x0f\x02xyzQ");
  EXPECT_EQ(Cell(1, 1).ch, 'Q');
  EXPECT_EQ(Cell(1, 2), Mark(1));
}

TEST_F(AvatarInterpreterTest, ClearToEndOfLine) {
  terminal.attr = 0x5A;
  At(4, 80);
  Feed("\x16\x07");
  // In the last column the command leaves even the cursor's own cell alone.
  EXPECT_EQ(Cell(4, 80), Mark(4));
  At(4, 75);
  Feed("\x16\x07");
  EXPECT_EQ(Cell(4, 74), Mark(4));
  for (int c = 75; c <= 80; ++c) EXPECT_EQ(Cell(4, c), (ScreenCell{' ', 0x5A}));
  ExpectPosition(4, 75);
}

TEST_F(AvatarInterpreterTest, DeleteCharacterShiftsRestOfRowLeft) {
  screen.FillRect(5, 1, 1, 80, 0x07, ' ');
  screen.PutText(5, 1, 0x07, "ABCDEFGHIJKLM");
  terminal.attr = 0x1E;
  At(5, 10);
  Feed("\x16\x0e");
  EXPECT_EQ(Cell(5, 9), (ScreenCell{'I', 0x07}));
  // 'J' stood in column 10. The shifted cells take the current attribute 0x1E rather than bringing
  // their 0x07 along, while cells left of the cursor are untouched.
  EXPECT_EQ(Cell(5, 10), (ScreenCell{'K', 0x1E}));
  EXPECT_EQ(Cell(5, 11), (ScreenCell{'L', 0x1E}));
  EXPECT_EQ(Cell(5, 12), (ScreenCell{'M', 0x1E}));
  for (int c = 13; c <= 80; ++c) EXPECT_EQ(Cell(5, c), (ScreenCell{' ', 0x1E})) << c;
  EXPECT_EQ(Cell(6, 1), Mark(6));
  ExpectPosition(5, 10);

  At(24, 80);
  Feed("\x16\x0e");
  // With nothing to the right to pull in, the cell is just blanked, and row 25 does not move up
  // into it.
  EXPECT_EQ(Cell(24, 80), (ScreenCell{' ', 0x1E}));
  EXPECT_EQ(Cell(24, 79), Mark(24));
  EXPECT_EQ(Cell(25, 1), Mark(25));
  ExpectPosition(24, 80);
}

TEST_F(AvatarInterpreterTest, ScrollAreaUpKeepsAttributesOfFreedRow) {
  // Operands are count, upper, left, lower and right, with the last two exclusive: 5, 10, 8, 20
  // means rows 5 to 7 and columns 10 to 19.
  Feed("\x16\x0a\x01\x05\x0a\x08\x14");
  for (int c = 10; c <= 19; ++c) {
    EXPECT_EQ(Cell(5, c), Mark(6)) << c;
    EXPECT_EQ(Cell(6, c), Mark(7)) << c;
    EXPECT_EQ(Cell(7, c), (ScreenCell{' ', Mark(7).attr})) << c;
  }
  EXPECT_EQ(Cell(5, 9), Mark(5));
  EXPECT_EQ(Cell(5, 20), Mark(5));
  EXPECT_EQ(Cell(8, 10), Mark(8));
}

TEST_F(AvatarInterpreterTest, ScrollAreaDown) {
  Feed("\x16\x0b\x01\x05\x0a\x08\x14");
  for (int c = 10; c <= 19; ++c) {
    EXPECT_EQ(Cell(5, c), (ScreenCell{' ', Mark(5).attr})) << c;
    EXPECT_EQ(Cell(6, c), Mark(5)) << c;
    EXPECT_EQ(Cell(7, c), Mark(6)) << c;
  }
  EXPECT_EQ(Cell(8, 10), Mark(8));
}

TEST_F(AvatarInterpreterTest, EmptyAreasChangeNothing) {
  const Screen::Page before = screen.Cells();
  Feed("\x16\x0a\x00\x05\x0a\x08\x14"s);  // count 0
  Feed("\x16\x0a\x01\x08\x0a\x08\x14"s);  // lower = upper
  Feed("\x16\x0b\x01\x09\x0a\x08\x14"s);  // lower < upper
  Feed("\x16\x0a\x01\x05\x14\x08\x14"s);  // rgt = left
  Feed("\x16\x0c\x1f\x00\x05"s);          // no lines
  Feed("\x16\x0d\x1f*\x03\x00"s);         // no columns
  Feed("\x16\x0a\x01\x05\x0a\x08");       // cut off by the end of the file
  EXPECT_TRUE(screen.Cells() == before);
}

TEST_F(AvatarInterpreterTest, AreasAreCutAtRow25) {
  // Rows 20-39 asked for: only 20-25 scroll, so row 25 moves up and is blanked.
  Feed("\x16\x0a\x01\x14\x01\x28\x51");
  // The right bound 0x51 is 81, which is exclusive and so takes in column 80.
  EXPECT_EQ(Cell(20, 1), Mark(21));
  EXPECT_EQ(Cell(24, 80), Mark(25));
  EXPECT_EQ(Cell(25, 1), (ScreenCell{' ', Mark(25).attr}));
  EXPECT_EQ(Cell(25, 80), (ScreenCell{' ', Mark(25).attr}));

  At(23, 70);
  Feed("\x16\x0d\x9e#\xff\x14");  // 255 lines of 20 from (23, 70)
  EXPECT_EQ(Cell(23, 70), (ScreenCell{'#', 0x1E}));
  EXPECT_EQ(Cell(24, 9), (ScreenCell{'#', 0x1E}));  // a wide row runs on into the next
  // Twenty cells from column 70 reach 89, which is column 9 of the next row. Column 10 still has
  // the blank left by the scroll above.
  EXPECT_EQ(Cell(25, 89 - 80), (ScreenCell{'#', 0x1E}));
  EXPECT_EQ(Cell(25, 10).ch, ' ');
  EXPECT_EQ(terminal.attr, 7);
  ExpectPosition(23, 70);
}

TEST_F(AvatarInterpreterTest, ClearAreaFromCursor) {
  At(10, 5);
  // Here the last two operands are a height and a width, not exclusive bounds: 2 rows of 3 columns
  // from (10, 5). The attribute 0x9A loses its top bit.
  Feed("\x16\x0c\x9a\x02\x03");
  for (int r : {10, 11}) {
    for (int c = 5; c <= 7; ++c) EXPECT_EQ(Cell(r, c), (ScreenCell{' ', 0x1A})) << r << c;
    EXPECT_EQ(Cell(r, 8), Mark(r));
  }
  EXPECT_EQ(Cell(12, 5), Mark(12));
}

// Repeated scrolls stop early once they change nothing; the result must be that of
// scrolling every time, also for areas that run over the ends of rows.
TEST_F(AvatarInterpreterTest, ManyScrollsEqualScrollingEachTime) {
  struct Case {
    uint8_t sub, n, upper, left, lower, rgt;
  };
  const Case cases[] = {
      {10, 255, 3, 5, 9, 30},   {11, 200, 3, 5, 9, 30},   {10, 40, 1, 70, 12, 250},
      {11, 40, 2, 70, 12, 250}, {10, 255, 0, 1, 30, 255}, {11, 9, 20, 200, 25, 255},
  };
  for (const Case& c : cases) {
    Screen reference;
    for (int r = 1; r <= 25; ++r) {
      for (int col = 1; col <= 80; ++col) {
        // Neighbouring cells differ by 7 down a column and by 3 along a row, modulo 96, so a shift
        // by one place shows up.
        const auto ch = static_cast<uint8_t>((r * 7 + col * 3) % 96 + 32);
        const auto attr = static_cast<uint8_t>((r + col) % 128);
        screen.FillRect(r, col, 1, 1, attr, ch);
        reference.FillRect(r, col, 1, 1, attr, ch);
      }
    }
    // The lower bound is exclusive and the area is cut at row 25: bounds 3 and 9 give 6 rows, 20
    // and 25 give 5, and 0 and 30 give 26.
    const int rows = std::min(c.lower - c.upper, 25 - c.upper + 1);
    for (int i = 0; i < c.n; ++i) {
      if (c.sub == 10) {
        reference.ScrollUp(c.upper, c.left, rows, c.rgt - c.left, CharsOnly);
      } else {
        reference.ScrollDown(c.upper, c.left, rows, c.rgt - c.left, CharsOnly);
      }
    }
    // Building the string from a list of chars keeps the zero upper bound of the fifth case, where
    // a C string would end.
    Feed(std::string{'\x16', static_cast<char>(c.sub), static_cast<char>(c.n),
                     static_cast<char>(c.upper), static_cast<char>(c.left),
                     static_cast<char>(c.lower), static_cast<char>(c.rgt)});
    EXPECT_TRUE(screen.Cells() == reference.Cells()) << int(c.sub) << " n " << int(c.n);
  }
}

TEST_F(AvatarInterpreterTest, AnsiTextWithAvatarLeadBytes) {
  // Bold yellow becomes attribute 0x0E, and the repeat that follows draws its three cells with it,
  // as both interpreters share the terminal's attribute. The literal is split because 'c' is a hex
  // digit.
  Feed(
      "\x1b[1;33mab\x19"
      "c\x03");
  EXPECT_EQ(Cell(1, 1), (ScreenCell{'a', 0x0E}));
  EXPECT_EQ(Cell(1, 3), (ScreenCell{'c', 0x0E}));
  EXPECT_EQ(Cell(1, 5), (ScreenCell{'c', 0x0E}));
  EXPECT_EQ(Cell(1, 6), Mark(1));
}

TEST_F(AvatarInterpreterTest, NoLoadStreamReadsAsEnd) {
  EXPECT_EQ(avatar.ReadStreamByte(), -1);
  // With no stream to supply operands, the lead bytes 25 and 22 find the end at once and draw
  // nothing, not even themselves.
  avatar.AvatarPutByte(25);
  avatar.AvatarPutByte(22);
  EXPECT_EQ(Cell(1, 1), Mark(1));
}

}  // namespace
}  // namespace mosaikon
