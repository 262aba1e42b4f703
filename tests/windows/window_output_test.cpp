/*
 * Checks how positions within a window turn into screen positions for text, output position and
 * cursor, and what a startup keeps or resets. Window 0 covers the whole screen, so its numbers are
 * the screen's own; in a framed window 1, 1 is the first cell inside the frame.
 */
#include <gtest/gtest.h>

#include "window_test_support.h"

namespace mosaikon {
namespace {

using WindowOutputTest = WindowFixture;

TEST_F(WindowOutputTest, WindowZeroCoordinatesAreScreenCoordinates) {
  w.SetWindowTextAttr(0x1F);
  w.WindowPrintAt(25, 2, "status");
  EXPECT_EQ(Text(25, 2, 6), "status");
  EXPECT_EQ(Cell(25, 2).attr, 0x1F);
  EXPECT_EQ(Cell(25, 1), Before(25, 1));
  EXPECT_EQ(w.WindowOutputRow(), 25);
  // Six characters from column 2 leave the output position at column 8.
  EXPECT_EQ(w.WindowOutputCol(), 8);
}

TEST_F(WindowOutputTest, FramedWindowCountsFromItsInterior) {
  w.OpenWindow(11, 21, 5, 40, 0x1F, 0x1E, 1, 1);
  w.WindowPrintAt(1, 1, "Hello");
  EXPECT_EQ(Text(12, 22, 5), "Hello");
  EXPECT_EQ(Cell(12, 22).attr, 0x1F);
  w.WindowGoto(2, 4);
  // The interior starts at 12, 22, so 2, 4 within the window is 13, 25 on the screen.
  EXPECT_EQ(screen.OutputRow(), 13);
  EXPECT_EQ(screen.OutputCol(), 25);
  EXPECT_EQ(w.WindowOutputRow(), 2);
  EXPECT_EQ(w.WindowOutputCol(), 4);
  w.WindowPrintCentered(3, "mid");  // 38 columns: 17 blanks on the left
  // Of the 35 blanks the odd one goes to the right.
  EXPECT_EQ(Text(14, 22, 38), std::string(17, ' ') + "mid" + std::string(18, ' '));
  w.WindowSetCursor(3, 38);
  EXPECT_EQ(screen.CursorRow(), 14);
  EXPECT_EQ(screen.CursorCol(), 59);
}

TEST_F(WindowOutputTest, CursorSetInWindowZeroSurvivesADialog) {
  w.WindowSetCursor(4, 1);
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorCol(), 1);
  // This window takes the cursor to its own first cell, so its return on closing must come from
  // what was kept for window 0.
  w.OpenWindow(1, 1, 25, 80, 15, 15, kNoFrame, 1);
  EXPECT_EQ(screen.CursorRow(), 1);
  w.CloseWindow();
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorCol(), 1);
}

TEST_F(WindowOutputTest, StartupClearsOnlyWhenAsked) {
  screen.SetCursor(9, 9);
  screen.SetCursorShape(screen.Video().fullBlockShape);
  w.InitWindows(0x1E, false, true);  // keeps the screen, the cursor and its shape
  EXPECT_TRUE(SamePage(before, screen.Cells()));
  EXPECT_EQ(w.CurrentWindow().cursorRow, 9);
  EXPECT_EQ(screen.GetCursorShape(), screen.Video().fullBlockShape);
  EXPECT_EQ(w.DefaultCursorShape(), screen.Video().fullBlockShape);

  // The full block shape is still set at this point, so the startup shape expected below has to
  // come from this call.
  w.InitWindows(0x1E, true, false);
  for (int i = 0; i < kScreenCells; ++i) {
    ASSERT_EQ(screen.Cells()[static_cast<size_t>(i)], (ScreenCell{' ', 0x1E})) << i;
  }
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorCol(), 1);
  EXPECT_EQ(screen.GetCursorShape(), screen.Video().startupCursorShape);
}

}  // namespace
}  // namespace mosaikon
