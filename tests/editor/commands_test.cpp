#include <gtest/gtest.h>

#include "platform/headless.h"

namespace mosaikon {
namespace {

// The edit loop's dialog keys: the command runs, then the loop repairs what it promised.
class Commands : public ::testing::Test {
 protected:
  Headless h;
};

TEST_F(Commands, ColourDialogColoursTheNextTypedCharacter) {
  h.keys.Push(key::AltA);
  h.keys.Type("14\r1\rx");
  h.Run();
  EXPECT_EQ(h.Cell(1, 1), (ScreenCell{'x', 0x1E}));
  EXPECT_EQ(h.Cell(25, 10).attr, 0x1E);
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
  h.keys.Push({key::AltC, key::Enter});
  h.Run();
  EXPECT_EQ(h.Text(1, 1, 3), "abc");
  EXPECT_EQ(h.CursorCol(), 4);
  // The status row comes back with the fixed position template.
  EXPECT_EQ(h.Text(25, 2, 8), "( 1, 1)");
  for (int c = 34; c <= 80; ++c) EXPECT_EQ(h.Cell(25, c), picture[24 * 80 + c - 1]) << c;
}

TEST_F(Commands, ClearColourDialogChangesTheColourOfTheNextClear) {
  h.keys.Push(key::AltD);
  h.keys.Type("3\r");
  h.keys.Push({key::AltC, 'Y'});
  h.Run();
  EXPECT_EQ(h.app.state().ClearAttr, 0x3F);
  EXPECT_EQ(h.Cell(12, 40), (ScreenCell{' ', 0x3F}));
}

TEST_F(Commands, CharSetChooserPicksTheSetF1Types) {
  h.keys.Push({key::AltF, key::Up, key::Up, key::Enter, key::F1});
  h.Run();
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

}  // namespace
}  // namespace mosaikon
