/*
 * Runs the quit box over a painted picture and follows its three ways out. No and Esc return with
 * the screen restored, Shell runs the recording shell and then returns, and Yes leaves by throwing
 * ProgramExit. Keys are queued before the dialog opens, and a hook before each read looks at the
 * box while it is up. The saved copy of the screen is the reference for what must come back.
 */
#include "dialogs/quit_menu.h"

#include <algorithm>

#include "dialog_fixture.h"
#include "screen/program_exit.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using dialog_test::DialogFixture;
using testing_support::ScratchDir;

class QuitDialogTest : public DialogFixture {
 protected:
  // The members below are already built when this body runs. The copy is taken after painting, so
  // it holds the picture that the box will cover.
  QuitDialogTest() {
    PaintPicture();
    app.screen().SetCursor(5, 70);
    before = screen().Cells();
  }
  // The attributes of the three items: Yes, No, Shell.
  std::vector<uint8_t> ItemColours() const {
    // One column from each item is enough, as an item is coloured as a whole. Column 50 is the
    // first character of "-Shell-".
    return {Cell(13, 40).attr, Cell(13, 45).attr, Cell(13, 50).attr};
  }

  Screen::Page before{};
  ScreenImages images{app.screen(), app.heap()};
  // Declaration order matters: the visit needs the images, and the menu needs the visit.
  ShellVisit visit{app.screen(), app.windows(), app.cursor(), images, shell};
  QuitMenu menu{app.screen(), app.windows(), app.prompts(), app.cursor(), visit};
};

TEST_F(QuitDialogTest, BoxShowsTheThreeChoicesWithYesChosen) {
  bool looked = false;
  keys.beforeRead = [&](size_t taken) {
    // The hook runs before every read; the opening state is what counts, so later reads are
    // skipped.
    if (taken != 0) return;
    looked = true;
    EXPECT_EQ(Text(11, 21, 40), "\xDA" + std::string(38, '\xC4') + "\xBF");
    EXPECT_EQ(Text(15, 21, 40), "\xC0" + std::string(38, '\xC4') + "\xD9");
    for (int row = 12; row <= 14; ++row) {
      EXPECT_EQ(Cell(row, 21).ch, 0xB3);
      EXPECT_EQ(Cell(row, 60).ch, 0xB3);
      EXPECT_EQ(Cell(row, 60).attr, 0x1E);
    }
    EXPECT_TRUE(AttrRun(11, 21, 40, 0x1E));
    EXPECT_EQ(Text(12, 22, 38), std::string(38, ' '));
    EXPECT_TRUE(AttrRun(12, 22, 38, 0x1F));
    EXPECT_EQ(Text(13, 22, 38), "   Quit Mosaikon:  Yes  No  -Shell-   ");
    // The row splits into the label at columns 25 to 39, the chosen Yes at 40 to 44, and No with
    // Shell from 45 to 57.
    EXPECT_TRUE(AttrRun(13, 25, 15, 0x12));
    EXPECT_TRUE(AttrRun(13, 40, 5, 0x0C));
    EXPECT_TRUE(AttrRun(13, 45, 13, 0x1F));
    EXPECT_TRUE(screen().CursorHidden());
    // Outside the box the picture is untouched.
    EXPECT_EQ(Cell(10, 21), before[CellIndex(10, 21)]);
    EXPECT_EQ(Cell(13, 61), before[CellIndex(13, 61)]);
  };
  keys.Push({key::Esc});
  menu.QuitDialog();
  EXPECT_TRUE(looked);
}

TEST_F(QuitDialogTest, EscAndNoGoBackToThePictureAsItWas) {
  for (const std::vector<KeyCode>& script :
       std::vector<std::vector<KeyCode>>{{key::Esc},
                                         {'N'},
                                         {'n'},
                                         {key::Right, key::Enter},
                                         {key::Left, key::Left, key::Enter},
                                         {'x', key::F1, key::Esc}}) {
    // Left twice from Yes goes to Shell and then to No, so that script has to end like a plain
    // 'n'. Keys such as 'x' and F1 are passed over without closing the box.
    for (KeyCode k : script) keys.Push({k});
    menu.QuitDialog();
    EXPECT_EQ(keys.Pending(), 0u);
    EXPECT_EQ(screen().Cells(), before) << script[0];
    EXPECT_EQ(screen().CursorRow(), 5);
    EXPECT_EQ(screen().CursorCol(), 70);
    EXPECT_EQ(screen().GetCursorShape(), screen().Video().underlineShape);
    EXPECT_TRUE(shell.programs.empty());
  }
}

TEST_F(QuitDialogTest, ShellChoiceVisitsTheShellAndComesBack) {
  ScratchDir dir;
  for (const std::vector<KeyCode>& script :
       std::vector<std::vector<KeyCode>>{{'S'}, {'s'}, {key::Left, key::Enter}}) {
    shell.programs.clear();
    std::vector<std::vector<uint8_t>> colours;
    // Records the item colours before each read, so the second entry shows the effect of the first
    // key.
    keys.beforeRead = [&](size_t) { colours.push_back(ItemColours()); };
    for (KeyCode k : script) keys.Push({k});
    menu.QuitDialog();
    // Exactly one run: the list is cleared for each script, so an earlier visit cannot satisfy
    // this.
    EXPECT_EQ(shell.programs.size(), 1u) << script[0];
    // Rows 1-24; the status row is the edit loop's to redraw.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 24 * 80, screen().Cells().begin()));
    EXPECT_EQ(screen().CursorRow(), 5);
    EXPECT_EQ(screen().CursorCol(), 70);
    EXPECT_FALSE(std::filesystem::exists("mk_d0220.$$$"));
    if (script[0] == key::Left) {  // Left from Yes wraps round to Shell
      ASSERT_EQ(colours.size(), 2u);
      EXPECT_EQ(colours[1], (std::vector<uint8_t>{0x1F, 0x1F, 0x0C}));
    }
  }
}

TEST_F(QuitDialogTest, YesEndsTheProgramWithTheBanner) {
  // Right three times goes through No and Shell and back to Yes, which covers the wrap at the
  // right end.
  for (const std::vector<KeyCode>& script : std::vector<std::vector<KeyCode>>{
           {'Y'}, {'y'}, {key::Enter}, {key::Right, key::Right, key::Right, key::Enter}}) {
    for (KeyCode k : script) keys.Push({k});
    try {
      menu.QuitDialog();
      // Reached only if no exception was thrown; unlike FAIL, this lets the remaining scripts run.
      ADD_FAILURE() << "the dialog returned after Yes";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 1);
      EXPECT_EQ(exit.lines, std::vector<std::string>{"Mosaikon v1.0 - text-mode picture editor"});
    }
    EXPECT_EQ(keys.Pending(), 0u);
    EXPECT_TRUE(shell.programs.empty());
    // The 40-character banner is centred, from column 21 to 60. The loop below expects blanks
    // everywhere else, the status row included.
    EXPECT_EQ(Text(1, 21, 40), "Mosaikon v1.0 - text-mode picture editor");
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        ASSERT_EQ(Cell(r, c).attr, 7) << r << "," << c;
        if (r != 1 || c < 21 || c > 60) {
          ASSERT_EQ(Cell(r, c).ch, ' ') << r << "," << c;
        }
      }
    }
    EXPECT_EQ(screen().CursorRow(), 4);
    EXPECT_EQ(screen().CursorCol(), 1);
    app.screen().Cells() = before;  // a fresh picture for the next way of saying yes
    app.screen().SetCursor(5, 70);
  }
}

}  // namespace
}  // namespace mosaikon
