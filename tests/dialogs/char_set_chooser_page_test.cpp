/*
 * Runs the character set page on scripted keys and checks how the arrows move the choice, what
 * ends it and what the page shows. The page is visible only while it waits for a key, so it is
 * examined from keys.beforeRead, just before each key is handed over. State and screen are checked
 * again once CharSetChooser has returned. CurrentSet counts sets from 0, the page from 1.
 */
#include "dialogs/char_set_chooser_page.h"

#include "dialog_fixture.h"

namespace mosaikon {
namespace {

using dialog_test::DialogFixture;

class CharSetChooserTest : public DialogFixture {
 protected:
  // The set whose row carries the marker, 1-15, or 0 when none or more than one does.
  int MarkedSet() const {
    int marked = 0;
    for (int set = 1; set <= 15; ++set) {
      // Set n stands in row n + 4, so set 13 is looked for in row 17.
      const std::string at = Text(set + 4, 62, 11);
      if (at == "<-- Current") {
        // 0 is no set's number, so a marker left behind after a move fails the comparison even if
        // the right row is marked too.
        if (marked != 0) return 0;
        marked = set;
      } else if (at != std::string(11, ' ')) {
        return 0;
      }
    }
    return marked;
  }
  CharSetChooserPage chooser{app.screen(), app.windows(), keyboard, app.state(), app.sets()};
};

TEST_F(CharSetChooserTest, ArrowsWrapRoundAllFifteenSets) {
  const struct {
    int start;
    std::vector<KeyCode> moves;
    int chosen;  // 0-14
  } cases[] = {
      {0, {key::Up}, 14},    // set 1 up is set 15
      {14, {key::Down}, 0},  // set 15 down is set 1
      {9, {key::Down, key::Down, key::Down}, 12},
      {3, {key::Up, key::Down, key::Up}, 2},
      {5, {}, 5},  // leaving at once keeps the set
  };
  for (const auto& c : cases) {
    app.state().CurrentSet = static_cast<int16_t>(c.start);
    std::vector<int> marks;
    keys.beforeRead = [&](size_t) { marks.push_back(MarkedSet()); };
    for (KeyCode k : c.moves) keys.Push({k});
    // 'x' is no arrow and ends the page. Its read is watched too, so there is one mark more than
    // there are moves: starting at 9 with three Downs gives four marks, the first 10 and the last
    // 13.
    keys.Push({'x'});
    chooser.CharSetChooser();
    EXPECT_EQ(app.state().CurrentSet, c.chosen) << c.start;
    EXPECT_EQ(keys.Pending(), 0u) << "the closing key is used up";
    ASSERT_EQ(marks.size(), c.moves.size() + 1);
    EXPECT_EQ(marks.front(), c.start + 1);
    EXPECT_EQ(marks.back(), c.chosen + 1);
  }
}

TEST_F(CharSetChooserTest, AnyOtherKeyEndsTheChoice) {
  for (KeyCode k : {key::Esc, key::Enter, key::Left, key::PgDn, key::F1}) {
    app.state().CurrentSet = 4;
    // The first Down moves from 4 to 5 and k must end the page. The second Down is bait: a page
    // still running would take it and leave nothing pending.
    keys.Push({key::Down, k, key::Down});
    chooser.CharSetChooser();
    EXPECT_EQ(app.state().CurrentSet, 5) << k;
    EXPECT_EQ(keys.Pending(), 1u);
    keys.Clear();
  }
}

TEST_F(CharSetChooserTest, PageListsEverySetUnderItsKeys) {
  PaintPicture();
  app.screen().SetCursor(9, 9);
  const Screen::Page before = screen().Cells();
  app.state().CurrentSet = 12;
  // The expectations in the callback count only if a key is really read; this flag proves that
  // they ran.
  bool looked = false;
  keys.beforeRead = [&](size_t) {
    looked = true;
    EXPECT_EQ(Text(1, 15, 51), "Extended Character Set Special Function Key Symbols");
    EXPECT_TRUE(AttrRun(1, 15, 51, 14));
    EXPECT_EQ(Text(3, 15, 46), "       F1  F2  F3  F4  F5  F6  F7  F8  F9  F10");
    EXPECT_EQ(Text(4, 15, 5), "  Set");
    EXPECT_EQ(Text(5, 15, 45),
              "\xDA  1    \xDA   \xBF   \xC0   \xD9   \xC4   \xB3   \xC3   \xB4   \xC1   \xC2");
    // Control codes are shown as they are.
    EXPECT_EQ(Text(11, 15, 45), std::string("\xB3  7    ") +
                                    "\x01   \x02   \x03   \x04   \x05   \x06   \xF0   \x7F   "
                                    "\x0E   \x0F");
    EXPECT_EQ(Text(19, 15, 9), "\xC0 15    \x93");
    // One bracket character per set: sets 1-10 form the ALT group, sets 11-15 the CTRL group.
    const char brackets[] = "\xDA\xB3\xB3\xB3\xB3\xB3\xB3\xB3\xB3\xC0\xDA\xB3\xB3\xB3\xC0";
    for (int set = 1; set <= 15; ++set) {
      EXPECT_EQ(Cell(set + 4, 15).ch, static_cast<uint8_t>(brackets[set - 1])) << set;
      EXPECT_TRUE(AttrRun(set + 4, 15, 45, 15)) << set;
      // The character of F1 stands under the 1 of "F1", that of F5 under the 5.
      EXPECT_EQ(Cell(set + 4, 23).ch, app.sets()[static_cast<size_t>((set - 1) * 10)]);
      // The sets lie end to end, ten characters each, so F5 of set 13 is at index 124.
      EXPECT_EQ(Cell(set + 4, 39).ch, app.sets()[static_cast<size_t>((set - 1) * 10 + 4)]);
    }
    EXPECT_EQ(Text(9, 1, 12), "ALT (F1-F10)");
    EXPECT_EQ(Text(17, 1, 12), "CTRL (F1-F5)");
    EXPECT_TRUE(AttrRun(17, 1, 12, 14));
    EXPECT_EQ(Text(21, 19, 44), "Use Arrow Keys to Select - Any Key to Return");
    EXPECT_EQ(MarkedSet(), 13);
    EXPECT_TRUE(AttrRun(17, 62, 11, 14));
    EXPECT_TRUE(screen().CursorHidden());
    EXPECT_EQ(Text(25, 1, 80), std::string(80, ' '));
  };
  keys.Push({key::Enter});
  chooser.CharSetChooser();
  EXPECT_TRUE(looked);
  EXPECT_EQ(screen().Cells(), before);
  EXPECT_EQ(screen().CursorRow(), 9);
  EXPECT_EQ(screen().CursorCol(), 9);
  EXPECT_EQ(screen().GetCursorShape(), kTopLineCursor);
}

}  // namespace
}  // namespace mosaikon
