/*
 * Drives the tab setup page (Alt-T) and the ruler (Alt-N) with scripted keys and checks what they
 * show, what they keep and what they put back on closing. The fixture holds one editor per test,
 * so tab stops and the ruler's stored crossing carry over from one Press to the next. A script
 * that ends without Esc or Enter leaves the page open, which is how its layout can be read from
 * the screen. Restoring is checked against the cells as they were before the page opened.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "cli/headless.h"

namespace mosaikon {
namespace {

// A picture with a different cell everywhere, so that any cell put back wrong shows.
void DrawPattern(Headless& h) {
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) {
      // Characters run from 'A' to 'r' (65 + 49), so the pattern never contains 0x04, the mark
      // that FindStrips looks for.
      h.app.screen().Cells()[CellIndex(r, c)] = ScreenCell{
          static_cast<uint8_t>('A' + (r * 7 + c) % 50), static_cast<uint8_t>((r + c * 3) % 128)};
    }
  }
}

class Pages : public ::testing::Test {
 protected:
  // The edit loop keeps a cursor position beside the screen's, so both are set and agree when the
  // next command starts.
  void Go(int row, int col) {
    h.app.text().SetLoopCursor(row, col);
    h.app.screen().SetCursor(row, col);
  }
  void Press(std::initializer_list<KeyCode> keys) {
    h.keys.Push(keys);
    h.Run();
  }
  std::string StopColumns() {
    std::string out;
    const TabStops& stops = h.app.text().Stops();
    for (int c = 1; c <= 80; ++c) {
      if (stops[static_cast<size_t>(c - 1)]) out += std::to_string(c) + ' ';
    }
    return out;
  }
  // The picture and the status row as a full repair leaves them, and the cursor.
  void ExpectRestored(const Screen::Page& before, int row, int col) {
    // Only the 24 picture rows are compared cell by cell; row 25 is checked in parts, as its
    // position text depends on the cursor.
    for (int i = 0; i < 24 * 80; ++i) ASSERT_EQ(h.app.screen().Cells()[i], before[i]) << i;
    char position[16];
    std::snprintf(position, sizeof position, " (%2d,%2d) ", row, col);
    EXPECT_EQ(h.Text(25, 1, 9), position);
    // The ruler's help text starts at column 20 of this row, so anything left of it would show
    // here.
    EXPECT_EQ(h.Text(25, 15, 33), std::string(19, ' '));
    EXPECT_EQ(h.Cell(25, 2).attr, 12);
    EXPECT_EQ(h.Text(25, 10, 14), "Color");
    EXPECT_EQ(h.Text(25, 34, 40), "Set:1  ");
    EXPECT_EQ(h.Cell(25, 41).attr, 30);
    EXPECT_EQ(h.CursorRow(), row);
    EXPECT_EQ(h.CursorCol(), col);
    EXPECT_EQ(h.app.windows().TopIndex(), 0);
    EXPECT_FALSE(h.app.screen().CursorHidden());
  }

  Headless h;
};

TEST_F(Pages, TabSetupPageLayout) {
  // Clearing column 3, which has no stop, changes nothing; the input ends with the page open.
  Press({key::AltT, key::Right, key::Right, 'c'});
  EXPECT_EQ(h.Text(7, 32, 49), "Available Options:");
  EXPECT_EQ(h.Text(9, 27, 54), "Set Clear Reset Erase ESCape");
  for (int c : {27, 31, 37, 43, 49, 50, 51}) EXPECT_EQ(h.Cell(9, c).attr, 12) << c;
  for (int c : {28, 32, 38, 44, 52}) EXPECT_EQ(h.Cell(9, c).attr, 14) << c;
  EXPECT_EQ(h.Text(17, 10, 70),
            "Move Position by Using Arrow Keys [\x11-\x10], ESCape when Finished");
  EXPECT_EQ(h.Text(20, 27, 54), "Current Column Position ( 3)");
  EXPECT_EQ(h.Cell(20, 27).attr, 3);
  // The tab line, with a mark at each stop.
  for (int c = 1; c <= 80; ++c) {
    const bool stop = c % 10 == 0;
    EXPECT_EQ(h.Cell(12, c), (ScreenCell{static_cast<uint8_t>(stop ? 0x1E : 0xC4),
                                         static_cast<uint8_t>(stop ? 12 : 15)}))
        << c;
  }
  EXPECT_EQ(h.CursorRow(), 12);
  EXPECT_EQ(h.CursorCol(), 3);
  EXPECT_EQ(h.Text(1, 1, 80), std::string(80, ' '));
}

TEST_F(Pages, SetClearResetAndEraseOnTheColumnLine) {
  // Right from 1 to 10 and clear it; Left from 1 wraps to 80, and on to 79.
  h.keys.Push({key::AltT, key::Home});
  for (int i = 0; i < 9; ++i) h.keys.Push(key::Right);
  h.keys.Push({'C', key::Home, key::Left, key::Left, 's', key::Esc});
  h.Run();
  EXPECT_EQ(StopColumns(), "20 30 40 50 60 70 79 80 ");

  // The stops from the run above are still set here; E removes them all, so only the one added
  // afterwards at column 2 is left.
  Press({key::AltT, key::End, key::Right, 'S', 'e', key::Home, key::Right, 'S', key::Esc});
  EXPECT_EQ(StopColumns(), "2 ");  // Right from 80 wrapped to 1, whose stop E then cleared

  Press({key::AltT, 'R', key::Esc});
  EXPECT_EQ(StopColumns(), "10 20 30 40 50 60 70 80 ");
}

TEST_F(Pages, TheTabLineFollowsEachChange) {
  Press({key::AltT, key::End, 'c', key::Home, 's'});
  EXPECT_EQ(h.Cell(12, 80).ch, 0xC4);
  EXPECT_EQ(h.Cell(12, 1), (ScreenCell{0x1E, 12}));
  EXPECT_EQ(h.Text(20, 27, 54), "Current Column Position ( 1)");
}

// With no stop to go to, Tab and Shift-Tab both leave the cursor where it is, at either edge and
// in the middle.
TEST_F(Pages, EraseThenEscapeLeavesTabsThatNeverMove) {
  Press({key::AltT, 'E', key::Esc});
  EXPECT_EQ(StopColumns(), "");
  for (int col : {1, 40, 80}) {
    Go(3, col);
    Press({key::Tab});
    EXPECT_EQ(h.CursorCol(), col);
    Press({key::ShiftTab});
    EXPECT_EQ(h.CursorCol(), col);
  }
}

TEST_F(Pages, TabSetupPutsThePictureBack) {
  DrawPattern(h);
  Go(6, 33);
  const Screen::Page before = h.app.screen().Cells();
  Press({key::AltT, 'x', key::Left, 's', key::Esc});
  ExpectRestored(before, 6, 33);
}

// A new editor's stored point is row 1, column 1, so both strips begin with the crossing mark 0x04
// instead of their own end characters, 0x10 across and 0x1F down. Digits count tens: the 1 across
// is in column 10, the 2 down in row 20.
TEST_F(Pages, RulerStripsCrossAtTheStoredPoint) {
  Press({key::AltN});
  EXPECT_EQ(h.Text(25, 20, 61), "[ESC] to Return - [ENTER] to Save Position");
  EXPECT_EQ(h.Cell(25, 1), (ScreenCell{' ', 31}));
  EXPECT_EQ(h.Cell(25, 20).attr, 31);
  EXPECT_EQ(
      h.Text(1, 1, 80),
      "\x04---+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----\x11");
  std::string vertical;
  for (int r = 1; r <= 24; ++r) vertical += static_cast<char>(h.Cell(r, 1).ch);
  EXPECT_EQ(vertical, "\x04|||+||||1||||+||||2|||\x1E");
  EXPECT_EQ(h.Cell(12, 1).attr, 0x4F);
  EXPECT_TRUE(h.app.screen().CursorHidden());
}

// Where the strips are while the ruler is open: the one row and column in 0x4F, the mark.
struct Strips {
  int row = 0, col = 0, marks = 0;
};
// Scans the whole picture rather than stopping at the first mark, so that a second one raises the
// count; row and col are then those of the last.
Strips FindStrips(Headless& h) {
  Strips s;
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) {
      if (h.Cell(r, c).ch == 0x04) {
        ++s.marks;
        s.row = r;
        s.col = c;
      }
    }
  }
  return s;
}

TEST_F(Pages, RulerWrapsInBothDirections) {
  struct Case {
    std::initializer_list<KeyCode> moves;
    int row, col;
  };
  // Moves start from 1,1. Up, Left, Up, Left passes 24,1 and 24,80 and ends at 23,79; the last
  // case goes down to row 3 and right to column 3 before its Up returns to row 2.
  const Case cases[] = {
      {{key::Up}, 24, 1},
      {{key::Up, key::Down}, 1, 1},
      {{key::Left}, 1, 80},
      {{key::Left, key::Right}, 1, 1},
      {{key::Up, key::Left, key::Up, key::Left}, 23, 79},
      {{key::Down, key::Right, key::Down, key::Right, key::Up}, 2, 3},
  };
  for (const Case& c : cases) {
    // Each case needs a new editor, because its script ends with the ruler still open and further
    // keys would move that one on.
    Headless fresh;
    DrawPattern(fresh);
    fresh.keys.Push(key::AltN);
    fresh.keys.Push(c.moves);
    fresh.Run();
    const Strips s = FindStrips(fresh);
    EXPECT_EQ(s.marks, 1) << c.row << "," << c.col;  // no mark left behind at an old crossing
    EXPECT_EQ(s.row, c.row);
    EXPECT_EQ(s.col, c.col);
    // The strips keep their own characters everywhere but the crossing.
    std::string across, down;
    for (int col = 1; col <= 80; ++col) across += static_cast<char>(fresh.Cell(c.row, col).ch);
    for (int row = 1; row <= 24; ++row) down += static_cast<char>(fresh.Cell(row, c.col).ch);
    std::string wantAcross =
        "\x10---+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----\x11";
    std::string wantDown = "\x1F|||+||||1||||+||||2|||\x1E";
    // Indexes count from 0: for the crossing at 24,1 the mark replaces wantAcross[0] and
    // wantDown[23], both end characters.
    wantAcross[static_cast<size_t>(c.col - 1)] = '\x04';
    wantDown[static_cast<size_t>(c.row - 1)] = '\x04';
    EXPECT_EQ(across, wantAcross) << c.row << "," << c.col;
    EXPECT_EQ(down, wantDown) << c.row << "," << c.col;
  }
}

TEST_F(Pages, EscapeForgetsTheMoveAndEnterKeepsIt) {
  DrawPattern(h);
  Go(9, 9);
  const Screen::Page before = h.app.screen().Cells();
  Press({key::AltN, key::Down, key::Down, key::Right, key::Esc});
  ExpectRestored(before, 9, 9);
  EXPECT_EQ(h.app.ruler().Position().row, 1);
  EXPECT_EQ(h.app.ruler().Position().col, 1);

  // The row goes 1, 2, 3 and the column 1, 2, 1, 80, so Enter stores 3,80.
  Press({key::AltN, key::Down, key::Down, key::Right, key::Left, key::Left, key::Enter});
  ExpectRestored(before, 9, 9);
  EXPECT_EQ(h.app.ruler().Position().row, 3);
  EXPECT_EQ(h.app.ruler().Position().col, 80);

  // Moved and left with Esc: the next ruler starts at the crossing stored before.
  Press({key::AltN, key::Up, key::Left, key::Esc, key::AltN});
  Strips s = FindStrips(h);
  EXPECT_EQ(s.row, 3);
  EXPECT_EQ(s.col, 80);
  EXPECT_EQ(h.Cell(3, 1), (ScreenCell{0x10, 0x4F}));
  EXPECT_EQ(h.Cell(1, 80), (ScreenCell{0x1F, 0x4F}));
}

TEST_F(Pages, EnterStartsTheNextRulerAtTheNewCrossing) {
  Press({key::AltN, key::Down, key::Left, key::Enter, key::AltN});
  Strips s = FindStrips(h);
  EXPECT_EQ(s.row, 2);
  EXPECT_EQ(s.col, 80);
}

TEST_F(Pages, RulerIgnoresOtherKeysAndLeavesThePictureAlone) {
  DrawPattern(h);
  Go(24, 80);
  const Screen::Page before = h.app.screen().Cells();
  h.keys.Push(key::AltN);
  // Thirty rounds move 30 rows and 60 columns: row 31 wraps to 7, and the column stands at 61. Up
  // and Left then give 6,60, which would come out differently if Home took the strips back to
  // column 1.
  for (int i = 0; i < 30; ++i) h.keys.Push({key::Down, key::Right, key::Right});
  h.keys.Push({'x', key::Home, key::AltB, key::Up, key::Left, key::Enter});
  h.Run();
  ExpectRestored(before, 24, 80);
  EXPECT_EQ(h.app.ruler().Position().row, 6);
  EXPECT_EQ(h.app.ruler().Position().col, 60);
}

}  // namespace
}  // namespace mosaikon
