/*
 * Checks the help page through the two moments a test can see it: while it waits for a key, and
 * after it has closed. The page is on screen only during that wait, so the first test does its
 * checks inside the key script's beforeRead hook. The second leaves the hook unset and compares
 * the screen, the cursor and the pending keys once QuickReference has returned. Both drive one
 * page object that works on the fixture's own application, so the tests can read what it draws
 * directly from that screen.
 */
#include "dialogs/quick_reference_page.h"

#include "dialog_fixture.h"

namespace mosaikon {
namespace {

using dialog_test::DialogFixture;

class QuickReferenceTest : public DialogFixture {
 protected:
  // The base fixture is built first, so Startup has already run when these references are taken.
  QuickReferencePage help{app.screen(), app.windows(), app.prompts()};
};

TEST_F(QuickReferenceTest, PageListsTheCommandsWithTheDeadOnesDim) {
  // Without this flag the test would pass with nothing checked if the page returned without
  // reading a key.
  bool looked = false;
  keys.beforeRead = [&](size_t) {
    looked = true;
    // 47 bars and two corners make the 49 columns, 2 to 50, that the title row fills too.
    const std::string edge(47, '\xCD');
    EXPECT_EQ(Text(2, 2, 49), "\xC9" + edge + "\xBB");
    EXPECT_EQ(Text(3, 2, 49), "\xBA MOSAIKON v1.0 - Quick Reference Command Guide \xBA");
    EXPECT_EQ(Text(4, 2, 49), "\xC8" + edge + "\xBC");
    for (int row = 2; row <= 4; ++row) EXPECT_TRUE(AttrRun(row, 2, 49, 0x1E)) << row;
    EXPECT_EQ(Text(6, 2, 36), "The following command are available:");
    EXPECT_TRUE(AttrRun(6, 2, 36, 14));

    // Keys in bright white, working commands in yellow, dead ones in dim blue.
    EXPECT_EQ(Text(8, 1, 80),
              " Alt-A  Change Text Color Attributes  Alt-N  Ruler" + std::string(30, ' '));
    EXPECT_TRUE(AttrRun(8, 2, 5, 15));
    EXPECT_TRUE(AttrRun(8, 9, 28, 14));
    EXPECT_TRUE(AttrRun(8, 39, 5, 15));
    EXPECT_TRUE(AttrRun(8, 46, 5, 14));
    EXPECT_EQ(Text(17, 2, 78),
              "Alt-J  Animation Mode Toggle/Option  Alt-W  Edit Character (animator)" +
                  std::string(9, ' '));
    EXPECT_TRUE(AttrRun(17, 9, 28, 1));
    EXPECT_TRUE(AttrRun(17, 46, 25, 1));
    EXPECT_EQ(Text(20, 39, 35), "Alt-Z  Redo (Undo is Alt-Backspace)");
    EXPECT_TRUE(AttrRun(20, 46, 28, 14));
    // Samples the first cell of each description, at columns 9 and 46. Rows 8 and 17 are left out
    // because whole runs were checked above. {9, 14, 1} means row 9 has a working command on the
    // left and a dead one on the right.
    const struct {
      int row;
      uint8_t left, right;
    } dim[] = {{9, 14, 1},   {10, 14, 14}, {11, 14, 1},  {12, 14, 14}, {13, 14, 14}, {14, 14, 14},
               {15, 14, 14}, {16, 14, 14}, {18, 14, 14}, {19, 14, 14}, {20, 14, 14}};
    for (const auto& d : dim) {
      EXPECT_EQ(Cell(d.row, 9).attr, d.left) << d.row;
      EXPECT_EQ(Cell(d.row, 46).attr, d.right) << d.row;
    }
    EXPECT_EQ(Text(18, 46, 13), "Exit Mosaikon");
    EXPECT_EQ(Text(19, 2, 35), "Alt-L  Load Screen (Tab: File List)");

    EXPECT_EQ(Text(22, 1, 80), " Alt-(0-9) Macro Key Sequences" + std::string(8, ' ') +
                                   "Alt-F(1-10) Select Character Sets 1 to 10" +
                                   std::string(1, ' '));
    EXPECT_EQ(Text(23, 2, 79),
              "Alt-=     Toggle Macro Learn Mode    Ctrl-F(1-5) Select Character Sets 11 to 15");
    EXPECT_TRUE(AttrRun(23, 2, 5, 15));
    EXPECT_TRUE(AttrRun(23, 12, 23, 14));
    EXPECT_TRUE(AttrRun(23, 39, 11, 15));
    EXPECT_TRUE(AttrRun(23, 51, 30, 14));
    EXPECT_EQ(Text(25, 23, 36), "Press Any Key to Return to Edit Mode");
    EXPECT_TRUE(AttrRun(25, 23, 36, 14));
    EXPECT_EQ(Text(12, 2, 34), "Alt-E  Picture Information (SAUCE)");
    EXPECT_EQ(Text(24, 1, 80),
              " ANSI reading: Mosaikon's own (Alt-E switches to the standard one)" +
                  std::string(14, ' '));
    EXPECT_EQ(Text(20, 2, 28), "Alt-M  Draw Mode: Brush Menu");
    EXPECT_EQ(Text(21, 1, 80),
              " Mouse  Click Places Cursor  Drag Marks Block  Alt-Click Fills  "
              "Wheel Scrolls" +
                  std::string(3, ' '));
    EXPECT_TRUE(AttrRun(21, 2, 5, 15));
    EXPECT_TRUE(AttrRun(21, 9, 69, 14));
    EXPECT_EQ(Text(7, 1, 80),
              " Shift-F6  Brush Smaller, F7 Larger   Shift-F8    Mirror Drawing On/Off" +
                  std::string(9, ' '));
    // Find, go to and save again, above the list.
    EXPECT_EQ(Text(5, 1, 80),
              " Shift-F1  Find, F2 Next, F3 Previous Shift-F4    Go to Row,Col, F5 Save Again" +
                  std::string(2, ' '));
    EXPECT_TRUE(AttrRun(5, 2, 8, 15));
    EXPECT_TRUE(AttrRun(5, 12, 26, 14));
    EXPECT_EQ(Text(1, 1, 80), std::string(80, ' '));
    EXPECT_TRUE(screen().CursorHidden());
  };
  // One key is enough: a second read would find the script empty and throw InputClosed.
  keys.Push({'q'});
  help.QuickReference();
  EXPECT_TRUE(looked);
}

TEST_F(QuickReferenceTest, AnyKeyClosesItWithTheScreenAsBefore) {
  PaintPicture();
  app.screen().SetCursor(12, 40);
  // A copy taken before the page opens, so later drawing cannot change what it is compared with.
  const Screen::Page before = screen().Cells();  // the status row too
  const uint16_t shape = screen().GetCursorShape();
  for (KeyCode k : {KeyCode{'a'}, key::Esc, key::Enter, key::AltH, key::F10}) {
    // The 'z' is a marker: one key pending shows the page took only k, and reading 'z' next shows
    // nothing of k was held back.
    keys.Push({k, 'z'});
    help.QuickReference();
    EXPECT_EQ(keys.Pending(), 1u) << k;
    // Nothing of the key is left for the next question, a key without a character included.
    EXPECT_EQ(app.prompts().ReadKeyChar(), 'z') << k;
    EXPECT_EQ(screen().Cells(), before) << k;
    EXPECT_EQ(screen().CursorRow(), 12);
    EXPECT_EQ(screen().CursorCol(), 40);
    EXPECT_EQ(screen().GetCursorShape(), shape);
    // A failed expectation does not stop the loop, so leftover keys must not reach the next pass.
    keys.Clear();
  }
}

}  // namespace
}  // namespace mosaikon
