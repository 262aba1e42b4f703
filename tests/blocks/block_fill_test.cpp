/*
 * Runs the block command's fill on scripted keys and compares the picture, cell by cell, with one
 * built from the snapshot taken before the run. The table cases set a drawing colour and an old
 * attribute, then answer the option question with F, B, A, C or O in either letter case. The other
 * tests cover erase beside a blank fill, leaving with Esc, and a block of one cell in the
 * picture's last corner.
 */
#include <string>
#include <vector>

#include "block_fixture.h"

namespace mosaikon::block_test {
namespace {

constexpr KeyCode Esc = key::Esc;
constexpr KeyCode Down = key::Down, Right = key::Right;

// The four values of a case must agree as SetColour would leave them: 0xC4 is colour 4 +
// background bits 0x40 + blink 0x80, the last because number 20 is above 15.
struct Colour {
  int16_t currentAttr, foreNumber, foreColour, backBits;
};

struct FillCase {
  const char* name;
  Colour colour;
  std::vector<KeyCode> answer;  // after "F" at the option question
  uint8_t oldAttr;
  // Takes the cell as it was before the fill and returns what it must become. It is a plain
  // function pointer, so the lambdas in the table cannot capture.
  ScreenCell (*expected)(ScreenCell old);
};

// A 2 x 3 block at rows 5-6, columns 10-12, every cell in oldAttr with its own character.
class Fill : public BlockFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, ChangesEveryCellOfTheBlockAndNothingElse) {
  const FillCase& c = GetParam();
  for (int r = 5; r <= 6; ++r) {
    for (int col = 10; col <= 12; ++col) Page()[IndexOf(r, col)].attr = c.oldAttr;
  }
  // The fixture's snapshot predates the attributes just written, so it is taken again; the
  // expected picture and Before() both read it.
  before = screen.Cells();
  state.CurrentAttr = c.colour.currentAttr;
  state.ForeNumber = c.colour.foreNumber;
  state.ForeColour = c.colour.foreColour;
  state.BackBits = c.colour.backBits;
  screen.SetCursor(5, 10);
  // The first space marks (5, 10), the arrows lead to (6, 12) and the second space ends the 2 x 3
  // block.
  keys.Push({' ', Down, Right, Right, ' ', 'F'});
  for (KeyCode k : c.answer) keys.Push({k});
  EXPECT_EQ(Run(), 1);

  Screen::Page expected = before;
  for (int r = 5; r <= 6; ++r) {
    for (int col = 10; col <= 12; ++col) expected[IndexOf(r, col)] = c.expected(Before(r, col));
  }
  ExpectPicture(expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Fill,
    ::testing::Values(
        // Yellow on black over blinking light red on blue: the blue stays, the blink goes.
        FillCase{"ForeKeepsTheBackgroundNotTheBlink",
                 {0x0E, 14, 14, 0x00},
                 {'F'},
                 0x9C,
                 [](ScreenCell old) {
                   // Old background 0x10 + new foreground 0x0E; the old 0x80 is not carried over.
                   return ScreenCell{old.ch, 0x1E};
                 }},
        FillCase{"ForeTakesTheBlinkOfTheCurrentColour",
                 {0x8E, 30, 14, 0x00},
                 {'f'},
                 0x1C,
                 [](ScreenCell old) {
                   // Background 0x10 + colour 14 + 0x80, since number 30 is a blinking one.
                   return ScreenCell{old.ch, 0x9E};
                 }},
        // Red background, foreground number 20 (blinking): light red stays, blink set.
        FillCase{"BackKeepsTheForegroundAndBlinksWithTheCurrentColour",
                 {0xC4, 20, 4, 0x40},
                 {'B'},
                 0x9C,
                 [](ScreenCell old) {
                   // Old foreground 0x0C + background bits 0x40 + blink 0x80.
                   return ScreenCell{old.ch, 0xCC};
                 }},
        FillCase{"BackDropsTheOldBlink",
                 {0x25, 5, 5, 0x20},
                 {'b'},
                 0x9C,
                 [](ScreenCell old) {
                   return ScreenCell{old.ch, 0x2C};
                 }},
        FillCase{"AttributeBlackOnBlack",
                 {0x00, 0, 0, 0x00},
                 {'A'},
                 0x9C,
                 [](ScreenCell old) {
                   // Attribute 0 is a colour like the others here, not a sign that none was
                   // chosen.
                   return ScreenCell{old.ch, 0x00};
                 }},
        FillCase{"AttributeTakesTheWholeCurrentColour",
                 {0x9E, 30, 14, 0x10},
                 {'a'},
                 0x07,
                 [](ScreenCell old) {
                   return ScreenCell{old.ch, 0x9E};
                 }},
        FillCase{"CharacterBlankKeepsTheColours",
                 {0x4F, 15, 15, 0x40},
                 {'C', ' '},
                 0x9C,
                 [](ScreenCell) {
                   return ScreenCell{' ', 0x9C};
                 }},
        FillCase{"CharacterIsNotUpperCased",
                 {0x4F, 15, 15, 0x40},
                 {'c', 'q'},
                 0x1A,
                 [](ScreenCell) {
                   return ScreenCell{'q', 0x1A};
                 }},
        FillCase{"BothCharacterAndColour",
                 {0x4F, 15, 15, 0x40},
                 {'O', '#'},
                 0x9C,
                 [](ScreenCell) {
                   return ScreenCell{'#', 0x4F};
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

// Both runs are checked against the one snapshot from the constructor, which works because the
// blocks, in rows 2 and 8, do not overlap.
TEST_F(BlockFixture, CharacterBlankKeepsColoursWhileEraseUsesTheClearColour) {
  state.ClearAttr = 0x3F;
  screen.SetCursor(2, 2);
  EXPECT_EQ(Run({' ', Right, ' ', 'F', 'C', ' '}), 1);
  screen.SetCursor(8, 2);
  EXPECT_EQ(Run({' ', Right, ' ', 'E'}), 1);
  Screen::Page expected = before;
  for (int c = 2; c <= 3; ++c) {
    expected[IndexOf(2, c)] = {' ', Before(2, c).attr};
    expected[IndexOf(8, c)] = {' ', 0x3F};
  }
  ExpectPicture(expected);
}

struct EscapeCase {
  const char* name;
  std::vector<KeyCode> answer;
};

class FillEscape : public BlockFixture, public ::testing::WithParamInterface<EscapeCase> {};

// Down and Right leave the cursor at (6, 6), the corner where F is pressed, and Esc must return it
// there. None of the four cells holds 0x4E beforehand, so a stray colour fill would show.
TEST_P(FillEscape, ChangesNothingAndPutsTheCursorBack) {
  state.CurrentAttr = 0x4E;
  screen.SetCursor(5, 5);
  keys.Push({' ', Down, Right, ' ', 'F'});
  for (KeyCode k : GetParam().answer) keys.Push({k});
  EXPECT_EQ(Run(), 1);
  ExpectPicture(before);
  EXPECT_EQ(screen.CursorRow(), 6);
  EXPECT_EQ(screen.CursorCol(), 6);
}

// 0x4100, 0x4F00 and 0x4200 carry the letters A, O and B in the high byte, so a command reading
// that half would take them for options.
INSTANTIATE_TEST_SUITE_P(
    Questions, FillEscape,
    ::testing::Values(EscapeCase{"AtTheOptions", {Esc}}, EscapeCase{"AtTheCharacter", {'C', Esc}},
                      EscapeCase{"AtTheCharacterOfBoth", {'o', Esc}},
                      // keys without a character are not letters, nor a fill character
                      EscapeCase{"AfterKeysThatAreNoOption", {0x4100, 0x4F00, 0x4200, 'x', Esc}},
                      EscapeCase{"AfterExtendedKeysAtTheCharacter",
                                 {'O', key::Right, key::F1, Esc}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BlockFixture, OneCellBlockAtTheLastCellIsFilled) {
  state.CurrentAttr = 0x5A;
  screen.SetCursor(24, 80);
  EXPECT_EQ(Run({' ', ' ', 'F', 'o', '*'}), 1);
  Screen::Page expected = before;
  expected[IndexOf(24, 80)] = {'*', 0x5A};
  ExpectPicture(expected);
  // ExpectPicture stops at row 24, so the status row needs a check of its own.
  EXPECT_EQ(StatusText(screen.Cells()).substr(0, 10), "Enter Fill");  // row 25 not filled
}

}  // namespace
}  // namespace mosaikon::block_test
