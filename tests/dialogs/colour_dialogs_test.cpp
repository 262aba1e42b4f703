/*
 * Tests the two colour pages: one asks for a foreground and then a background for drawing, the
 * other only for the background used when clearing. Answers are typed as scripted keys; the
 * results are read from the editor state, the returned notice and the keys left over. What a page
 * shows is checked in keys.beforeRead, since the picture is back by the time the dialog returns.
 */
#include "dialogs/colour_dialogs.h"

#include <cstdio>

#include "dialog_fixture.h"

namespace mosaikon {
namespace {

using dialog_test::DialogFixture;

// The numbers first..last as the page writes them: "%2d" three columns apart.
std::string NumberRow(int first, int last) {
  std::string row;
  for (int n = first; n <= last; ++n) {
    char text[4];
    std::snprintf(text, sizeof text, "%2d", n);
    // The blank goes between numbers only, so 0-15 gives 16 * 2 + 15 = 47 characters and 0-7 gives
    // 23, the lengths the page tests read.
    if (n > first) row += ' ';
    row += text;
  }
  return row;
}

class ColourDialogsTest : public DialogFixture {
 protected:
  void Script(const std::vector<KeyCode>& script) {
    // Push takes an initializer list, which a vector does not convert to, so the keys go in one at
    // a time.
    for (KeyCode k : script) keys.Push({k});
  }
  // The state holds the colour both as a whole attribute and in parts. Only BackBits is derived
  // here, as the background shifted into the high half; attr is stored as given and need not agree
  // with the other arguments.
  void SetColours(int attr, int foreNumber, int foreColour, int backNumber) {
    EditorState& s = app.state();
    s.CurrentAttr = static_cast<int16_t>(attr);
    s.ForeNumber = static_cast<int16_t>(foreNumber);
    s.ForeColour = static_cast<int16_t>(foreColour);
    s.BackNumber = static_cast<int16_t>(backNumber);
    s.BackBits = static_cast<int16_t>(backNumber * 16);
  }
  // All five fields are compared together, so a dialog that updates the attribute but forgets one
  // of its parts is noticed.
  void ExpectColours(int attr, int foreNumber, int foreColour, int backNumber) {
    const EditorState& s = app.state();
    EXPECT_EQ(s.CurrentAttr, attr);
    EXPECT_EQ(s.ForeNumber, foreNumber);
    EXPECT_EQ(s.ForeColour, foreColour);
    EXPECT_EQ(s.BackNumber, backNumber);
    EXPECT_EQ(s.BackBits, backNumber * 16);
  }
  ColourDialogs dialogs{app.screen(), app.windows(), app.prompts(), app.state()};
};

TEST_F(ColourDialogsTest, ValidAnswersSetTheDrawingColour) {
  // The attribute is the background times 16 plus the low four bits of the foreground, with 0x80
  // added for foregrounds from 16 up. For 20 on 1 that is 0x10 + 4 + 0x80 = 0x94; ForeNumber keeps
  // the 20 and ForeColour the 4.
  const struct {
    std::string_view fore, back;
    int attr, foreNumber, foreColour, backNumber;
  } cases[] = {
      {"20", "1", 0x94, 20, 4, 1},  // blinking red on blue
      {"0", "0", 0x00, 0, 0, 0},    // black on black is allowed
      {"31", "7", 0xFF, 31, 15, 7}, {"15", "0", 0x0F, 15, 15, 0},
      {"16", "2", 0xA0, 16, 0, 2},  {"a", "2", 0x20, 0, 0, 2},  // no number reads as 0
      {"7a", "3", 0x37, 7, 7, 3},                               // reading stops at the letter
      {" 3", "1", 0x13, 3, 3, 1},                               // a leading blank is skipped
      {"+9", "x", 0x09, 9, 9, 0},   {"-0", "-", 0x00, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Each round starts from yellow on blue, so a result left by the previous case cannot pass for
    // this one.
    SetColours(0x1E, 14, 14, 1);
    keys.Type(c.fore);
    keys.Push({key::Enter});
    keys.Type(c.back);
    keys.Push({key::Enter});
    dialogs.ColourDialog();
    SCOPED_TRACE(std::string(c.fore) + "/" + std::string(c.back));
    ExpectColours(c.attr, c.foreNumber, c.foreColour, c.backNumber);
    EXPECT_EQ(keys.Pending(), 0u);
  }
}

// Out of range, the dialog says why nothing changed; left empty or with ESC it says nothing.
TEST_F(ColourDialogsTest, AnyInvalidAnswerChangesNothing) {
  // An empty notice means the dialog ended without a word, which is different from a refused
  // number.
  const struct {
    std::vector<KeyCode> script;
    std::optional<std::string> notice;
  } cases[] = {
      {{'3', '2', key::Enter}, "No foreground colour 32 (0-31): the colours stay as they were"},
      {{'9', '9', key::Enter}, "No foreground colour 99 (0-31): the colours stay as they were"},
      {{'-', '1', key::Enter}, "No foreground colour -1 (0-31): the colours stay as they were"},
      {{'5', key::Enter, '8', key::Enter},
       "No background colour 8 (0-7): the colours stay as they were"},
      {{'5', key::Enter, '9', key::Enter},
       "No background colour 9 (0-7): the colours stay as they were"},
      {{'5', key::Enter, key::Esc}, std::nullopt},    // ESC after a valid foreground
      {{'5', key::Enter, key::Enter}, std::nullopt},  // empty background
      {{'2', key::Esc}, std::nullopt},
  };
  for (const auto& c : cases) {
    SetColours(0x1E, 14, 14, 1);
    Script(c.script);
    SCOPED_TRACE(c.notice.value_or("(none)"));
    EXPECT_EQ(dialogs.ColourDialog(), c.notice);
    // Holds also where the foreground 5 was accepted before the background failed: nothing may be
    // stored until both answers are valid.
    ExpectColours(0x1E, 14, 14, 1);
    EXPECT_EQ(keys.Pending(), 0u);
  }
  app.state().ClearAttr = 0x3F;
  Script({'8', key::Enter});
  EXPECT_EQ(dialogs.ClearColourDialog(),
            "No background colour 8 (0-7): the clear colour stays as it was");
  Script({key::Esc});
  EXPECT_EQ(dialogs.ClearColourDialog(), std::nullopt);
  EXPECT_EQ(app.state().ClearAttr, 0x3F);
}

TEST_F(ColourDialogsTest, WrongForegroundEndsWithoutTheSecondQuestion) {
  const std::vector<std::vector<KeyCode>> scripts = {
      {key::Enter}, {key::Esc}, {'4', '0', key::Enter}, {'3', '2', key::Enter}};
  for (const auto& script : scripts) {
    Script(script);
    // These two keys would answer a background question. Both must still be pending, which shows
    // that the dialog ended after the first answer.
    keys.Push({'3', key::Enter});
    dialogs.ColourDialog();
    EXPECT_EQ(keys.Pending(), 2u);
    // This test sets no colours, so these are the ones from start-up: bright white on black.
    ExpectColours(15, 15, 15, 0);
    keys.Clear();
  }
}

TEST_F(ColourDialogsTest, PageShowsTheColoursOnOfferAndGoesAway) {
  PaintPicture();
  app.screen().SetCursor(7, 33);
  const Screen::Page before = screen().Cells();
  // The attribute holds background 1 while the separate background fields say 3, so the
  // "Background = 3" expected below cannot have been taken from the attribute.
  SetColours(0x94, 20, 4, 3);
  int looks = 0;
  keys.beforeRead = [&](size_t taken) {
    // The count starts at 0 with each test's new fixture, so this is the page before anything is
    // typed.
    if (taken == 0) {
      ++looks;
      EXPECT_EQ(Text(2, 27, 27), "Available Foreground Colors");
      EXPECT_TRUE(AttrRun(2, 27, 27, 14));
      EXPECT_EQ(Text(4, 17, 47), NumberRow(0, 15));
      EXPECT_EQ(Text(5, 17, 47), NumberRow(16, 31));
      for (int n = 0; n < 16; ++n) {
        // Each number is drawn in its own colour on black. 0 would be invisible there, so it is
        // black on light grey instead; the second row is the same with the blink bit 0x80 added.
        EXPECT_TRUE(AttrRun(4, 17 + 3 * n, 2, n == 0 ? 0x70 : static_cast<uint8_t>(n))) << n;
        EXPECT_TRUE(AttrRun(5, 17 + 3 * n, 2, n == 0 ? 0xF0 : static_cast<uint8_t>(0x80 + n))) << n;
      }
      EXPECT_EQ(Text(8, 27, 28), "Available Background Colors:");
      EXPECT_EQ(Text(10, 29, 23), NumberRow(0, 7));
      for (int n = 0; n < 8; ++n) {
        EXPECT_TRUE(AttrRun(10, 29 + 3 * n, 2, n == 0 ? 0x70 : static_cast<uint8_t>(n))) << n;
      }
      EXPECT_EQ(Text(12, 33, 15), "Current Colors:");
      EXPECT_EQ(Text(13, 25, 32), "Foreground = 20   Background = 3");
      EXPECT_EQ(Text(16, 21, 39), "Please Select Foreground Color (0-31): ");
      EXPECT_EQ(Text(18, 21, 39), "Please Select Background Color  (0-7): ");
      EXPECT_TRUE(AttrRun(16, 21, 39, 14));
      EXPECT_TRUE(AttrRun(18, 21, 39, 14));
      // The rest of the page is blank white on black, the status row included.
      EXPECT_EQ(Text(1, 1, 80), std::string(80, ' '));
      EXPECT_TRUE(AttrRun(1, 1, 80, 15));
      EXPECT_EQ(Text(25, 1, 80), std::string(80, ' '));
      EXPECT_TRUE(AttrRun(25, 1, 80, 15));
      // The question takes 39 columns from column 21, so the answer starts in column 60.
      EXPECT_EQ(screen().CursorRow(), 16);
      EXPECT_EQ(screen().CursorCol(), 60);
      EXPECT_EQ(screen().GetCursorShape(), screen().Video().underlineShape);
    }
    if (taken == 3) {  // the foreground typed, the background question waits
      ++looks;
      EXPECT_EQ(Text(16, 60, 2), "21");
      EXPECT_EQ(screen().CursorRow(), 18);
      EXPECT_EQ(screen().CursorCol(), 60);
    }
  };
  // Three keys answer the foreground and ESC leaves at the background, so both looks, at 0 and at
  // 3 keys taken, come up once each.
  keys.Push({'2', '1', key::Enter, key::Esc});
  dialogs.ColourDialog();
  EXPECT_EQ(looks, 2);
  EXPECT_EQ(screen().Cells(), before);
  EXPECT_EQ(screen().CursorRow(), 7);
  EXPECT_EQ(screen().CursorCol(), 33);
}

TEST_F(ColourDialogsTest, NewColoursShowNextTime) {
  keys.Push({'2', '0', key::Enter, '1', key::Enter});
  dialogs.ColourDialog();
  std::string shown;
  // Set only after the first dialog has ended, so the text comes from the second one, whose single
  // key is the ESC.
  keys.beforeRead = [&](size_t) { shown = Text(13, 25, 32); };
  keys.Push({key::Esc});
  dialogs.ColourDialog();
  EXPECT_EQ(shown, "Foreground = 20   Background = 1");
}

TEST_F(ColourDialogsTest, ClearColourTakesABackgroundUnderBrightWhite) {
  // The clear colour is the background times 16 plus 15, so 3 gives 0x3F. Refused, empty or
  // abandoned answers leave the 0x5F set before each case.
  const struct {
    std::vector<KeyCode> script;
    int clearAttr;
  } cases[] = {
      {{'3', key::Enter}, 0x3F}, {{'0', key::Enter}, 0x0F}, {{'7', key::Enter}, 0x7F},
      {{'q', key::Enter}, 0x0F},  // a letter reads as 0
      {{'-', key::Enter}, 0x0F}, {{'8', key::Enter}, 0x5F}, {{'9', key::Enter}, 0x5F},
      {{key::Enter}, 0x5F},      {{'2', key::Esc}, 0x5F},
  };
  for (const auto& c : cases) {
    app.state().ClearAttr = 0x5F;
    Script(c.script);
    dialogs.ClearColourDialog();
    EXPECT_EQ(app.state().ClearAttr, c.clearAttr) << c.script[0];
    EXPECT_EQ(keys.Pending(), 0u);
  }
}

TEST_F(ColourDialogsTest, ClearColourPageShowsTheCurrentColour) {
  PaintPicture();
  const Screen::Page before = screen().Cells();
  keys.Push({'3', key::Enter});
  dialogs.ClearColourDialog();
  EXPECT_EQ(app.state().ClearAttr, 0x3F);
  // Choosing a new clear colour must not recolour the picture already on screen.
  EXPECT_EQ(screen().Cells(), before);

  // The second call looks at the page itself. Unlike the drawing colour page, this one must not
  // change the cursor shape.
  const uint16_t shapeBefore = screen().GetCursorShape();
  keys.beforeRead = [&](size_t) {
    EXPECT_EQ(Text(4, 24, 33), "Change Default Clear Screen Color");
    EXPECT_EQ(Text(8, 27, 28), "Available Background Colors:");
    EXPECT_EQ(Text(10, 29, 23), NumberRow(0, 7));
    EXPECT_TRUE(AttrRun(10, 29, 2, 0x70));
    EXPECT_TRUE(AttrRun(10, 47, 2, 6));
    // The 3 is the high half of 0x3F, which the first call stored.
    EXPECT_EQ(Text(12, 32, 17), "Current Color = 3");
    EXPECT_TRUE(AttrRun(12, 32, 17, 14));
    EXPECT_EQ(Text(16, 21, 39), "Please Select Background Color  (0-7): ");
    // The drawing colour page has its second question in this row; here there is only one, in row
    // 16.
    EXPECT_EQ(Text(18, 1, 80), std::string(80, ' '));
    EXPECT_EQ(screen().CursorRow(), 16);
    EXPECT_EQ(screen().CursorCol(), 60);
    EXPECT_EQ(screen().GetCursorShape(), shapeBefore);  // left as it was
  };
  keys.Push({key::Esc});
  dialogs.ClearColourDialog();
  EXPECT_EQ(app.state().ClearAttr, 0x3F);
}

}  // namespace
}  // namespace mosaikon
