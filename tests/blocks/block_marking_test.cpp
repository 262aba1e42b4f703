/*
 * Plays keys into the block command and checks its prompts, cursor, highlight and remembered
 * block. Run() feeds a list of keys and returns 1 once an option was chosen, 0 when ESC ended the
 * command before that. The page and the cursor are recorded as each key is awaited, so
 * keys.seen[i] shows the screen just before key i takes effect. Two presses of space fix the two
 * corners, and the option question follows. The remembered block outlives a Run, which lets a test
 * mark a block in one call and recall it with L in the next.
 */
#include <string>
#include <vector>

#include "block_fixture.h"

namespace mosaikon::block_test {
namespace {

constexpr KeyCode Esc = key::Esc;
constexpr KeyCode Up = key::Up, Down = key::Down, Left = key::Left, Right = key::Right;
// The scan code sits in the high byte and the low byte is zero. 0x43 is also the letter C, which
// the last test here relies on.
constexpr KeyCode F9 = 0x4300;
constexpr KeyCode Home = key::Home, End = key::End, PgUp = key::PgUp, PgDn = key::PgDn;

using Marking = BlockFixture;

// The page as it was, with exactly the block in the highlight colour.
void ExpectHighlighted(const Screen::Page& shown, const Screen::Page& before, const Block& b) {
  // Row 25 is left out because the prompt overwrites it. Rows and columns count from 1, and the
  // block includes both of its edges.
  for (int r = 1; r <= 24; ++r) {
    for (int col = 1; col <= 80; ++col) {
      const bool inside = r >= b.top && r <= b.bottom && col >= b.left && col <= b.right;
      const ScreenCell was = before[IndexOf(r, col)];
      const ScreenCell expected{was.ch, inside ? uint8_t{0x70} : was.attr};
      // ASSERT leaves only this helper at the first wrong cell, so one bad page gives one message,
      // not 1920; the calling test goes on.
      ASSERT_EQ(shown[IndexOf(r, col)], expected) << "row " << r << ", column " << col;
    }
  }
}

TEST_F(Marking, EachQuestionShowsItsTextAndTheCursorWaitsOnTheCorner) {
  screen.SetCursor(5, 10);
  // The result is 1 although ESC refuses the fill character, because the fill option had already
  // been chosen.
  EXPECT_EQ(Run({' ', Right, ' ', 'F', 'O', Esc}), 1);
  const std::vector<std::string> texts = {
      "Use [L]ast block or move to Upper-Left corner and press [SPACE]. [ESC] Aborts",
      "Use [L]ast block or move to Lower-Right corner and press [SPACE]. [ESC] Aborts",
      "Use [L]ast block or move to Lower-Right corner and press [SPACE]. [ESC] Aborts",
      "Block Options: [C]opy [M]ove [F]ill [E]rase [ESC]",
      "Block Fill Options: [A]ttribute [F]ore [B]ack [C]haracter B[o]th [ESC]",
      "Enter Fill Character to Use or [ESC].....: ",
  };
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string expected = texts[i];
    // Trailing blanks are cut from the expected text, as the fill prompt ends in one. For a text
    // of blanks alone, npos + 1 wraps to 0 and the whole string goes.
    expected.erase(expected.find_last_not_of(' ') + 1);
    EXPECT_EQ(StatusText(keys.seen[i]), expected) << "key " << i;
    EXPECT_EQ(keys.seen[i][IndexOf(25, 1)].attr, 0x1F);
  }
  EXPECT_EQ(keys.seenCursor[0], (std::pair{5, 10}));
  EXPECT_EQ(keys.seenCursor[1], (std::pair{5, 10}));
  // Entry 2 is recorded after Right took effect, hence column 11, while entry 1 still shows the
  // corner just fixed at column 10.
  EXPECT_EQ(keys.seenCursor[2], (std::pair{5, 11}));
  EXPECT_EQ(keys.seenCursor[5], (std::pair{25, 45}));
  EXPECT_EQ(screen.GetCursorShape(), kHiddenCursor);
  ExpectPicture(before);
}

TEST_F(Marking, LastBeforeAnyBlockIsIgnoredAndTheKeysGoOn) {
  screen.SetCursor(3, 3);
  // Both L keys are consumed without effect, so entry 2 still shows the first question. Right then
  // moves to (3, 4), and two spaces without a move mark that single cell for E to blank.
  EXPECT_EQ(Run({'L', 'l', Right, ' ', ' ', 'E'}), 1);
  EXPECT_EQ(StatusText(keys.seen[2]),
            "Use [L]ast block or move to Upper-Left corner and press [SPACE]. [ESC] Aborts");
  Screen::Page expected = before;
  expected[IndexOf(3, 4)] = {' ', 15};
  ExpectPicture(expected);
}

TEST_F(Marking, LastAtTheFirstCornerSkipsTheSecondAndShowsTheBlock) {
  screen.SetCursor(2, 2);
  // ESC comes only after the second corner, so the block is remembered even though the run returns
  // 0 and changes nothing.
  EXPECT_EQ(Run({' ', Down, Right, ' ', Esc}), 0);
  EXPECT_EQ(blocks.LastBlock(), (Block{2, 2, 3, 3}));
  ExpectPicture(before);

  // Emptied so that the indexes count from the next Run: seen[1] is then the screen on which E is
  // awaited.
  keys.seen.clear();
  screen.SetCursor(10, 10);
  // Erase fills with the current clear colour; a value other than the usual 15 shows that it is
  // read from the state.
  state.ClearAttr = 0x3F;
  EXPECT_EQ(Run({'L', 'E'}), 1);
  // The option question comes at once, with the remembered block highlighted.
  EXPECT_EQ(StatusText(keys.seen[1]), "Block Options: [C]opy [M]ove [F]ill [E]rase [ESC]");
  ExpectHighlighted(keys.seen[1], before, Block{2, 2, 3, 3});
  Screen::Page expected = before;
  for (int r = 2; r <= 3; ++r) {
    for (int c = 2; c <= 3; ++c) expected[IndexOf(r, c)] = {' ', 0x3F};
  }
  ExpectPicture(expected);
}

TEST_F(Marking, LastAtTheSecondCornerTakesTheRememberedBlockAndKeepsIt) {
  screen.SetCursor(2, 2);
  Run({' ', Down, Right, ' ', Esc});
  screen.SetCursor(10, 10);
  keys.seen.clear();
  // Marking has reached (10, 10) to (11, 11) when L replaces it with the remembered block, so the
  // erase must hit rows and columns 2 to 3 and leave the newer cells alone.
  EXPECT_EQ(Run({' ', Down, Right, 'l', 'e'}), 1);
  EXPECT_EQ(blocks.LastBlock(), (Block{2, 2, 3, 3}));
  // At the option question only the remembered block shows, not the one being marked.
  ExpectHighlighted(keys.seen[4], before, Block{2, 2, 3, 3});
  EXPECT_EQ(Cell(2, 2), (ScreenCell{' ', 15}));
  EXPECT_EQ(Cell(3, 3), (ScreenCell{' ', 15}));
  EXPECT_EQ(Cell(10, 10), Before(10, 10));
  EXPECT_EQ(Cell(11, 11), Before(11, 11));
}

// One walk of the second corner: the keys pressed after the first corner is fixed, and the block
// that must be highlighted at the end. The name becomes part of the test's name, so it has to be
// unique and free of blanks and punctuation.
struct HighlightCase {
  const char* name;
  int row, col;  // the first corner
  std::vector<KeyCode> keys;
  Block block;
};

class Highlight : public BlockFixture, public ::testing::WithParamInterface<HighlightCase> {};

// After the keys, exactly the block shows the highlight; ESC then gives every colour back.
TEST_P(Highlight, ShowsExactlyTheBlockAndEscapeGivesEveryColourBack) {
  const HighlightCase& c = GetParam();
  screen.SetCursor(c.row, c.col);
  keys.Push({' '});
  // Push only queues. Run adds the ESC behind these keys, so the last recorded page shows the
  // effect of the whole walk.
  for (KeyCode k : c.keys) keys.Push({k});
  EXPECT_EQ(Run({Esc}), 0);

  ExpectHighlighted(keys.seen.back(), before, c.block);
  EXPECT_EQ(keys.seenCursor.back(), (std::pair<int, int>{c.block.bottom, c.block.right}));
  ExpectPicture(before);
  // A block is remembered only when its second corner is fixed, and this walk ends before that.
  EXPECT_FALSE(blocks.LastBlock().IsSet());
}

// The second corner never passes above or left of the first, and Home and PgUp return to the first
// corner's column and row, not to the screen's edge. In ShrinksBack it goes from (5, 5) down to
// row 7 and right to column 7, then back to (6, 6).
INSTANTIATE_TEST_SUITE_P(
    SecondCorner, Highlight,
    ::testing::Values(
        HighlightCase{"OneCell", 5, 5, {}, {5, 5, 5, 5}},
        HighlightCase{"UpAndLeftStopAtTheFirstCorner", 5, 5, {Up, Left, Up}, {5, 5, 5, 5}},
        HighlightCase{"Grows", 5, 5, {Down, Down, Right}, {5, 5, 7, 6}},
        HighlightCase{"ShrinksBack", 5, 5, {Down, Down, Right, Right, Up, Left}, {5, 5, 6, 6}},
        HighlightCase{"HomeThenEnd", 5, 7, {Right, Right, Home, End}, {5, 7, 5, 80}},
        HighlightCase{"HomeAfterGrowing", 5, 7, {Down, Right, Right, Home}, {5, 7, 6, 7}},
        HighlightCase{"PageDownThenUp", 5, 5, {PgDn, Right, PgUp}, {5, 5, 5, 6}},
        HighlightCase{"StopsAtRow24Column80", 3, 70, {PgDn, Down, End, Right}, {3, 70, 24, 80}},
        HighlightCase{"FromTheLastCell", 24, 80, {Down, Right, Up, Left}, {24, 80, 24, 80}},
        HighlightCase{
            "OtherKeysIgnored", 5, 5, {Down, 'x', key::Enter, key::Tab, key::F1}, {5, 5, 6, 5}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Marking, EscapeAtTheOptionQuestionLeavesEveryAttribute) {
  screen.SetCursor(4, 4);
  EXPECT_EQ(Run({' ', PgDn, End, ' ', Esc}), 0);
  // The block stays highlighted while the question waits.
  EXPECT_EQ(StatusText(keys.seen[4]), "Block Options: [C]opy [M]ove [F]ill [E]rase [ESC]");
  // PgDn and End carried the corner to row 24 and column 80, and entry 4 is the page on which the
  // final ESC is awaited.
  ExpectHighlighted(keys.seen[4], before, Block{4, 4, 24, 80});
  ExpectPicture(before);
  EXPECT_EQ(blocks.LastBlock(), (Block{4, 4, 24, 80}));
}

TEST_F(Marking, EscapeAtTheFirstCornerChangesNothing) {
  screen.SetCursor(4, 4);
  EXPECT_EQ(Run({Right, Down, Esc}), 0);
  ExpectPicture(before);
  EXPECT_FALSE(blocks.LastBlock().IsSet());
}

TEST_F(Marking, FirstCornerStaysOnThePicture) {
  EXPECT_EQ(Run({Up, Left, PgDn, Down, End, Right, ' ', ' ', 'E'}), 1);
  // After PgDn the cursor is on row 24, and Down must not take it onto the prompt's row.
  EXPECT_EQ(keys.seenCursor[4], (std::pair{24, 1}));
  EXPECT_EQ(keys.seenCursor[6], (std::pair{24, 80}));
  Screen::Page expected = before;
  expected[IndexOf(24, 80)] = {' ', 15};
  ExpectPicture(expected);
  EXPECT_EQ(Cell(25, 80).attr, 0x1F);  // the status row is the prompt's, not the block's

  EXPECT_EQ(Run({Home, PgUp, ' ', ' ', 'E'}), 1);
  EXPECT_EQ(Cell(1, 1), (ScreenCell{' ', 15}));
}

TEST_F(Marking, KeysWithoutACharacterAreNoOptions) {
  // Right, F9 and End would read as "M", "C" and "O" if their scan codes were taken as
  // characters.
  screen.SetCursor(6, 6);
  // The two spaces mark the one cell (6, 6). The next four keys must leave the option question
  // open, so that the final e still erases.
  EXPECT_EQ(Run({' ', ' ', 'x', Right, F9, End, 'e'}), 1);
  Screen::Page expected = before;
  expected[IndexOf(6, 6)] = {' ', 15};
  ExpectPicture(expected);
  ExpectNoWindowLeft();
}

}  // namespace
}  // namespace mosaikon::block_test
