/*
 * Checks a marked block while it floats under the arrow keys, and the picture after Enter, S or
 * ESC ends or stamps it. Mark() only queues the keys that select the block and an option; a test
 * queues the moves behind them, and Run() then plays everything. Expected pictures are built from
 * the page saved in before, by laying copies over it with WithCopy, or over Lifted() when a move
 * has emptied the old place. The last recorded page shows the block still floating, just before
 * the final key.
 */
#include <string>

#include "block_fixture.h"

namespace mosaikon::block_test {
namespace {

constexpr KeyCode Esc = key::Esc, Enter = key::Enter;
constexpr KeyCode Up = key::Up, Down = key::Down, Left = key::Left, Right = key::Right;
constexpr KeyCode PgDn = key::PgDn, End = key::End;

// The block rows 3-4, columns 5-7, marked from the cursor at its upper-left corner.
class Floating : public BlockFixture {
 protected:
  // The order is top, left, bottom, right, both ends included: two rows of three columns.
  static constexpr Block kBlock{3, 5, 4, 7};
  void Mark(KeyCode option) {
    screen.SetCursor(3, 5);
    // Down and two Rights take the second corner from (3, 5) to (4, 7), so these keys have to
    // match kBlock.
    keys.Push({' ', Down, Right, Right, ' ', option});
  }
  // The picture as it was, with the block blanked in the clear colour.
  Screen::Page Lifted() const {
    Screen::Page out = before;
    for (int r = kBlock.top; r <= kBlock.bottom; ++r) {
      for (int c = kBlock.left; c <= kBlock.right; ++c) {
        // The clear colour is read at the time of the call, so a test that changes it must do so
        // before asking for this page.
        out[IndexOf(r, c)] = {' ', static_cast<uint8_t>(state.ClearAttr)};
      }
    }
    return out;
  }
};

TEST_F(Floating, CopyFloatsTheCharactersInTheHighlightColourOverAnIntactPicture) {
  Mark('C');
  keys.Push({Right, Right, Right, Right, Enter});
  EXPECT_EQ(Run(), 1);

  const Screen::Page& shown = keys.seen.back();  // as Enter was pressed
  // The four codes are the up, down, left and right arrows of code page 437.
  EXPECT_EQ(StatusText(shown), "Copy Block - \x18\x19\x1B\x1A moves block - [S]tamp [ENTER] [ESC]");
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) {
      // Four steps right take columns 5 to 7 to 9 to 11, so each floating character comes from
      // four columns to the left.
      const bool floating = r >= 3 && r <= 4 && c >= 9 && c <= 11;
      const ScreenCell expected = floating ? ScreenCell{Before(r, c - 4).ch, 0x70} : Before(r, c);
      ASSERT_EQ(shown[IndexOf(r, c)], expected) << "row " << r << ", column " << c;
    }
  }
  ExpectPicture(WithCopy(before, kBlock, 3, 9));
  ExpectNoWindowLeft();
}

TEST_F(Floating, MoveLeavesTheOldPlaceInTheClearColourWhereTheCopyDoesNotCover) {
  state.ClearAttr = 0x3F;
  Mark('m');
  keys.Push({Right, Right, Down, Enter});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(StatusText(keys.seen.back()),
            "Move Block - \x18\x19\x1B\x1A moves block - [S]tamp [ENTER] [ESC]");
  // The copy lands on rows 4 to 5, columns 7 to 9. It covers one cell of the old place, (4, 7),
  // and the other five stay blank in 0x3F.
  ExpectPicture(WithCopy(Lifted(), kBlock, 4, 7));
  ExpectNoWindowLeft();
}

class EnterAtOnce : public Floating, public ::testing::WithParamInterface<KeyCode> {};

// Dropped where it was lifted, the block covers its own gap, so even Move must leave no blank
// behind.
TEST_P(EnterAtOnce, LeavesThePictureAsItWas) {
  Mark(GetParam());
  keys.Push({Enter});
  EXPECT_EQ(Run(), 1);
  ExpectPicture(before);
  ExpectNoWindowLeft();
}

// Gives the cases readable names in place of numbers. A code other than C is called Move, so a
// further option would need its own name here.
std::string LiftName(const ::testing::TestParamInfo<KeyCode>& p) {
  return p.param == 'C' ? "Copy" : "Move";
}

INSTANTIATE_TEST_SUITE_P(CopyAndMove, EnterAtOnce, ::testing::Values(KeyCode{'C'}, KeyCode{'M'}),
                         LiftName);

TEST_F(Floating, MoveThenEscapeAfterMovingPutsTheBlockBackAndNothingElseChanges) {
  Mark('M');
  // The block ends at (4, 3), partly over its old place, so ESC has to restore both the cells it
  // covers and the ones it left.
  keys.Push({Down, Down, Right, Left, Left, Left, Up, Esc});
  EXPECT_EQ(Run(), 1);
  ExpectPicture(before);
  ExpectNoWindowLeft();
}

TEST_F(Floating, CopyThenEscapeLeavesThePictureAsItWas) {
  Mark('C');
  keys.Push({Down, Right, Right, Esc});
  EXPECT_EQ(Run(), 1);
  ExpectPicture(before);
  ExpectNoWindowLeft();
}

class ThreeStamps : public Floating, public ::testing::WithParamInterface<KeyCode> {};

// Stamps stay after ESC, for Copy and for Move alike; Move's block goes back home.
TEST_P(ThreeStamps, StayAfterEscape) {
  Mark(GetParam());
  // The stamps fall at (3, 9), (6, 9) and, after eight steps left, (6, 1). The block is at (9, 1)
  // when ESC comes and must leave no trace there.
  keys.Push({Right, Right, Right, Right, 'S', Down, Down, Down, 's'});
  keys.Repeat(Left, 8);
  keys.Push({'S', Down, Down, Down, Esc});
  EXPECT_EQ(Run(), 1);
  // Built on before and not on Lifted(), for Move too, because ESC fills the old place again.
  ExpectPicture(WithCopy(WithCopy(WithCopy(before, kBlock, 3, 9), kBlock, 6, 9), kBlock, 6, 1));
  ExpectNoWindowLeft();
}

INSTANTIATE_TEST_SUITE_P(CopyAndMove, ThreeStamps, ::testing::Values(KeyCode{'C'}, KeyCode{'M'}),
                         LiftName);

TEST_F(Floating, MovingOverAStampAndAwayLeavesTheStampIntact) {
  Mark('M');
  // After the stamp at (3, 9) the path crosses it by way of (4, 8), (4, 10) and (3, 11), and ends
  // at (6, 11). What each step uncovers has to include the stamp, not the picture from before it.
  keys.Push({Right, Right, Right, Right, 'S', Left, Down, Right, Right, Up, Right, Down, Down, Down,
             Enter});
  EXPECT_EQ(Run(), 1);
  ExpectPicture(WithCopy(WithCopy(Lifted(), kBlock, 3, 9), kBlock, 6, 11));
  ExpectNoWindowLeft();
}

TEST_F(Floating, StampComesIntoViewWhenTheBlockMovesOn) {
  Mark('C');
  keys.Push({Down, Down, Down, 'S', Right, Enter});
  Run();
  // While the block still floated one column on, the stamp showed in its own colours.
  const Screen::Page& shown = keys.seen.back();
  // The stamp lies at (6, 5) and the block floats at (6, 6), so only the stamp's first column is
  // uncovered.
  EXPECT_EQ(shown[IndexOf(6, 5)], Before(3, 5));
  EXPECT_EQ(shown[IndexOf(6, 6)], (ScreenCell{Before(3, 5).ch, 0x70}));
}

TEST_F(Floating, TwentyFourRowBlockCannotMoveUpOrDown) {
  screen.SetCursor(1, 1);
  // The block fills rows 1 to 24, so Down and Up have no room and only Right counts. The prompt on
  // row 25 must stay as it is.
  keys.Push({' ', PgDn, Right, ' ', 'C', Down, Down, Up, Right, Enter});
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(StatusText(keys.seen.back()).substr(0, 10), "Copy Block");
  ExpectPicture(WithCopy(before, Block{1, 1, 24, 2}, 1, 2));
  ExpectNoWindowLeft();
}

TEST_F(Floating, EightyColumnBlockCannotMoveSideways) {
  screen.SetCursor(5, 1);
  // With all 80 columns taken, only Down moves the block, from row 5 to row 6.
  keys.Push({' ', Down, End, ' ', 'C', Right, Left, Down, Left, Enter});
  EXPECT_EQ(Run(), 1);
  ExpectPicture(WithCopy(before, Block{5, 1, 6, 80}, 6, 1));
}

TEST_F(Floating, OneCellBlockReachesTheLastCellAndNoFurther) {
  screen.SetCursor(1, 1);
  keys.Push({' ', ' ', 'C'});
  // More steps than there is room for: 23 reach row 24 and 79 reach column 80, and the rest must
  // do nothing.
  keys.Repeat(Down, 30);
  keys.Repeat(Right, 90);
  keys.Push({Enter});
  EXPECT_EQ(Run(), 1);
  ExpectPicture(WithCopy(before, Block{1, 1, 1, 1}, 24, 80));
  EXPECT_EQ(StatusText(keys.seen.back()).substr(0, 10), "Copy Block");
}

TEST_F(Floating, CharacterZeroAndAttributeZeroAreCopiedCellForCell) {
  Page()[IndexOf(3, 5)] = {0x00, 0x1E};
  Page()[IndexOf(3, 6)] = {'x', 0x00};
  Page()[IndexOf(4, 5)] = {0x00, 0x00};
  // Taken again after the cells were changed, since the expected pictures are built from it.
  before = screen.Cells();
  Mark('C');
  keys.Push({Right, Right, Right, Right, Enter});
  Run();
  // The floating rows are whole: the cells behind a character 0 show too.
  const Screen::Page& shown = keys.seen.back();
  EXPECT_EQ(shown[IndexOf(3, 9)], (ScreenCell{0x00, 0x70}));
  EXPECT_EQ(shown[IndexOf(3, 10)], (ScreenCell{'x', 0x70}));
  EXPECT_EQ(shown[IndexOf(3, 11)], (ScreenCell{Before(3, 7).ch, 0x70}));
  // This cell follows the character 0 at (4, 9), so it would be missing if a row ended at its
  // first zero.
  EXPECT_EQ(shown[IndexOf(4, 10)], (ScreenCell{Before(4, 6).ch, 0x70}));
  ExpectPicture(WithCopy(before, kBlock, 3, 9));
}

TEST_F(Floating, OtherKeysAreIgnoredWhileFloating) {
  Mark('M');
  // Home and L mean something while the corners are being marked but not here; Right alone moves
  // the block, to column 6.
  keys.Push({'x', key::Tab, key::Home, key::F1, 'L', Right, Enter});
  EXPECT_EQ(Run(), 1);
  ExpectPicture(WithCopy(Lifted(), kBlock, 3, 6));
}

}  // namespace
}  // namespace mosaikon::block_test
