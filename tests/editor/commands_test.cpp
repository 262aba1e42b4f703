/*
 * Presses the dialog keys in the running edit loop and checks what the user is left with: the
 * picture, the cursor, the status row and any files. Keys are queued together with the answers to
 * the dialogs they open, and Run works through them. State carries over between runs of one
 * Headless, so a test can draw, save, clear and load in turn. Choosing Yes in the quit box is the
 * exception: it leaves the loop through ProgramExit.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/headless.h"
#include "screen/program_exit.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

// The edit loop's dialog keys: the command runs, then the loop repairs what it promised.
class Commands : public ::testing::Test {
 protected:
  Headless h;
};

TEST_F(Commands, ColourDialogColoursTheNextTypedCharacter) {
  h.keys.Push(key::AltA);
  // Foreground 14 and background 1 combine to 1 * 16 + 14 = 0x1E; the 'x' then goes into the
  // picture.
  h.keys.Type("14\r1\rx");
  h.Run();
  EXPECT_EQ(h.Cell(1, 1), (ScreenCell{'x', 0x1E}));
  EXPECT_EQ(h.Cell(25, 10).attr, 0x1E);
}

// The notice stays on the status row until the next key, which then acts as usual: it is
// typed in the colour that stayed.
TEST_F(Commands, ColourOutOfRangeSaysSoUntilTheNextKey) {
  h.Type("ab");
  bool noticed = false;
  // The notice is gone once the run ends, so it has to be caught while the loop waits for a key,
  // and one sighting is enough.
  h.keys.onWait = [&] {
    noticed = noticed || h.Text(25, 2, 44) == "No foreground colour 99 (0-31): the colours";
  };
  h.keys.Push(key::AltA);
  // The refused 99 ends the dialog without asking for a background, so 'c' is already a typed
  // character.
  h.keys.Type("99\rc");
  h.Run();
  EXPECT_TRUE(noticed);
  EXPECT_EQ(h.Cell(1, 3), (ScreenCell{'c', 15}));
  EXPECT_EQ(h.Text(25, 2, 8), "( 1, 4)");
  EXPECT_EQ(h.Text(25, 34, 38), "Set:1");
}

TEST_F(Commands, ClearScreenAnsweredYesClearsInTheClearColour) {
  h.app.state().ClearAttr = 0x3F;
  h.Type("abc");
  h.keys.Push({key::Down, key::AltC, 'y'});
  h.Run();
  EXPECT_EQ(h.Cell(1, 1), (ScreenCell{' ', 0x3F}));
  EXPECT_EQ(h.Cell(24, 80), (ScreenCell{' ', 0x3F}));
  EXPECT_EQ(h.CursorRow(), 1);
  EXPECT_EQ(h.CursorCol(), 1);
  EXPECT_EQ(h.Text(25, 2, 8), "( 1, 1)");
  EXPECT_EQ(h.Text(25, 34, 38), "Set:1");
}

TEST_F(Commands, ClearScreenAnsweredNoRepairsAndPutsTheCursorBack) {
  h.Type("abc");
  const auto picture = h.app.screen().Cells();
  // Enter does not count as yes here, so the picture stays.
  h.keys.Push({key::AltC, key::Enter});
  h.Run();
  EXPECT_EQ(h.Text(1, 1, 3), "abc");
  EXPECT_EQ(h.CursorCol(), 4);
  // The status row comes back, showing where the cursor is.
  EXPECT_EQ(h.Text(25, 2, 8), "( 1, 4)");
  for (int c = 34; c <= 80; ++c) EXPECT_EQ(h.Cell(25, c), picture[CellIndex(25, c)]) << c;
}

TEST_F(Commands, ClearColourDialogChangesTheColourOfTheNextClear) {
  h.keys.Push(key::AltD);
  h.keys.Type("3\r");
  h.keys.Push({key::AltC, 'Y'});
  h.Run();
  // The dialog takes only the background: 3 * 16 + 15 = 0x3F.
  EXPECT_EQ(h.app.state().ClearAttr, 0x3F);
  EXPECT_EQ(h.Cell(12, 40), (ScreenCell{' ', 0x3F}));
}

TEST_F(Commands, CharSetChooserPicksTheSetF1Types) {
  h.keys.Push({key::AltF, key::Up, key::Up, key::Enter, key::F1});
  h.Run();
  // The index starts at 0 and Up wraps round: 0, 14, 13. The status row shows it counted from 1,
  // hence 14.
  EXPECT_EQ(h.app.state().CurrentSet, 13);
  EXPECT_EQ(h.Text(25, 34, 40), "Set:14 ");
  EXPECT_EQ(h.Cell(1, 1).ch, 0x88);
}

TEST_F(Commands, HelpPageLeavesTheScreenAsItWas) {
  h.Type("picture");
  const auto before = h.app.screen().Cells();
  h.keys.Push({key::AltH, 'q'});
  h.Run();
  EXPECT_EQ(h.app.screen().Cells(), before);
  EXPECT_EQ(h.CursorCol(), 8);
}

TEST_F(Commands, QuitBoxEscapeRepairsAndYesEndsWithStatusOne) {
  h.Type("art");
  const auto before = h.app.screen().Cells();
  h.keys.Push({key::AltX, key::Esc});
  // This first run ends by itself when the keys are used up, so the box can be opened a second
  // time below.
  h.Run();
  for (int i = 0; i < 24 * 80; ++i) ASSERT_EQ(h.app.screen().Cells()[i], before[i]) << i;
  EXPECT_EQ(h.CursorCol(), 4);
  // The typed text is unsaved, so Yes leads to one more question, which 'q' answers.
  h.keys.Push({key::AltX, 'y', 'q'});  // q: quit without saving what was typed
  try {
    h.app.Run();
    FAIL() << "Yes did not end the program";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
    ASSERT_EQ(exit.lines.size(), 1u);
    EXPECT_NE(exit.lines[0].find("Mosaikon"), std::string::npos);
  }
}

// Stands in for the terminal: runs nothing, scribbles on the screen as a shell would.
class ScribblingShell : public ShellRunner {
 public:
  void RunShell(const std::string& program) override {
    ran = program;
    // Overwrites the status row and the picture alike, so whatever matches afterwards was really
    // restored.
    if (screen) screen->FillRect(1, 1, 25, 80, 0x47, 'S');
  }
  Screen* screen = nullptr;
  std::string ran;
};

TEST_F(Commands, ShellBringsThePictureBackAndLeavesNoFile) {
  testing_support::ScratchDir dir;
  ScribblingShell shell;
  Headless hs(&shell);
  // The shell must exist before the Headless that uses it, so its screen can only be filled in
  // afterwards. Until then the pointer is null and RunShell draws nothing.
  shell.screen = &hs.app.screen();
  hs.Type("drawn");
  hs.keys.Push(key::Down);
  hs.Run();
  const auto before = hs.app.screen().Cells();
  hs.keys.Push({key::AltX, 'S'});
  hs.Run();
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(hs.Cell(r, c), before[CellIndex(r, c)]);
  }
  EXPECT_FALSE(shell.ran.empty());
  EXPECT_EQ(hs.CursorRow(), 2);
  EXPECT_EQ(hs.CursorCol(), 6);
  EXPECT_FALSE(std::filesystem::exists("mk_d0220.$$$"));
}

TEST_F(Commands, SaveThenLoadBringsThePictureBack) {
  testing_support::ScratchDir dir;
  h.app.state().CurrentAttr = 0x1E;
  h.Type("Saved");
  const auto picture = h.app.screen().Cells();
  h.keys.Push(key::AltS);
  // 'b' picks the binary format, whose size is 25 * 80 cells of two bytes. The second save picks
  // 'A' and answers a further question with 'y'.
  h.keys.Type("pic.bin\rb");
  h.keys.Push(key::AltS);
  h.keys.Type("pic.ans\rAy");
  h.Run();
  EXPECT_EQ(std::filesystem::file_size("pic.bin"), 4000u);
  EXPECT_TRUE(std::filesystem::exists("pic.ans"));
  EXPECT_EQ(h.app.screen().GetCursorShape(), kTopLineCursor);
  EXPECT_EQ(h.CursorCol(), 6);

  // Clearing first makes sure that the picture compared below came from the file. The last 'y'
  // confirms that it is a binary.
  h.keys.Push({key::AltC, 'y', key::AltL});
  h.keys.Type("pic.bin\ry");
  h.Run();
  for (int i = 0; i < 24 * 80; ++i) ASSERT_EQ(h.app.screen().Cells()[i], picture[i]) << i;
  EXPECT_EQ(h.CursorRow(), 1);
  EXPECT_EQ(h.CursorCol(), 1);  // where Alt-L was pressed
  EXPECT_EQ(h.Text(25, 34, 38), "Set:1");

  // Cleared once more, so the text found afterwards cannot be left over from the binary load.
  h.keys.Push({key::AltC, 'y', key::AltL});
  h.keys.Type("pic.ans\r");
  h.Run();
  EXPECT_EQ(h.Text(1, 1, 5), "Saved");
  EXPECT_EQ(h.Cell(1, 1).attr, 0x1E);
}

TEST_F(Commands, ViewShowsAFileAndPutsThePictureBack) {
  testing_support::ScratchDir dir;
  h.keys.Push(key::AltS);
  h.keys.Type("other.ans\rA\r");
  h.keys.Push({key::AltC, 'y'});
  // The picture now differs from the saved file, so a view that failed to put it back would show
  // up in the comparison.
  h.keys.Type("mine");
  h.Run();
  const auto picture = h.app.screen().Cells();
  h.keys.Push(key::AltV);
  // The space after the file name is the key that ends the view.
  h.keys.Type("other.ans\r ");
  h.Run();
  for (int i = 0; i < 24 * 80; ++i) ASSERT_EQ(h.app.screen().Cells()[i], picture[i]) << i;
  EXPECT_FALSE(std::filesystem::exists("temp$.$$$"));
  EXPECT_EQ(h.CursorCol(), 5);
}

}  // namespace
}  // namespace mosaikon
