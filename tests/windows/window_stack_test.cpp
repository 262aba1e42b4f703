/*
 * Opens and closes windows and checks their geometry, frames, colours and cursor, along with the
 * limits of the stack. Opening a normal window keeps the cells it covers, so closing windows in
 * reverse order must lead back page by page to the starting screen; sub-windows keep nothing and
 * rely on their parent for that. Cursor, output position and text colour belong to each window and
 * return when it is current again. Opening too many windows or closing window 0 ends in a fatal
 * error.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "window_test_support.h"
#include "windows/frame_styles.h"

namespace mosaikon {
namespace {

using WindowStackTest = WindowFixture;

TEST_F(WindowStackTest, StartupMakesWindowZeroTheWholeScreen) {
  const WindowRecord& w0 = w.Table()[0];
  EXPECT_EQ(w0.flags, kKindOnScreen | kPermanent);
  EXPECT_EQ(w0.innerTop, 1);
  EXPECT_EQ(w0.innerLeft, 1);
  EXPECT_EQ(w0.innerBottom, 25);
  EXPECT_EQ(w0.innerRight, 80);
  EXPECT_EQ(w.TopIndex(), 0);
  // No window is hidden yet, so the floor lies just past index 8.
  EXPECT_EQ(w.HiddenFloor(), 9);
  EXPECT_EQ(w.DeskArea().left, 1);
  EXPECT_EQ(w.DeskArea().right, 80);
  EXPECT_EQ(w.DeskArea().top, 1);
  EXPECT_EQ(w.DeskArea().bottom, 25);
  EXPECT_EQ(w.DefaultCursorShape(), screen.GetCursorShape());
  EXPECT_TRUE(SamePage(before, screen.Cells()));
}

TEST_F(WindowStackTest, QuitBoxGeometry) {
  // A row or column of 0 asks for centring: (25 - 5) / 2 + 1 = 11 and (80 - 40) / 2 + 1 = 21.
  w.OpenWindow(0, 0, 5, 40, 0x1F, 0x1E, 1, 1);
  const WindowRecord& q = w.CurrentWindow();
  EXPECT_EQ(q.top, 11);
  EXPECT_EQ(q.bottom, 15);
  EXPECT_EQ(q.left, 21);
  EXPECT_EQ(q.right, 60);
  EXPECT_EQ(q.flags, kKindOnScreen);
  EXPECT_EQ(Cell(11, 21), (ScreenCell{0xDA, 0x1E}));
  EXPECT_EQ(Cell(11, 40), (ScreenCell{0xC4, 0x1E}));
  EXPECT_EQ(Cell(11, 60), (ScreenCell{0xBF, 0x1E}));
  EXPECT_EQ(Cell(13, 21), (ScreenCell{0xB3, 0x1E}));
  EXPECT_EQ(Cell(13, 60), (ScreenCell{0xB3, 0x1E}));
  EXPECT_EQ(Cell(15, 21), (ScreenCell{0xC0, 0x1E}));
  EXPECT_EQ(Cell(15, 59), (ScreenCell{0xC4, 0x1E}));
  EXPECT_EQ(Cell(15, 60), (ScreenCell{0xD9, 0x1E}));
  for (int r = 12; r <= 14; ++r) {
    for (int c = 22; c <= 59; ++c) ASSERT_EQ(Cell(r, c), (ScreenCell{' ', 0x1F})) << r << "," << c;
  }
  EXPECT_EQ(Cell(11, 20), Before(11, 20));
  EXPECT_EQ(Cell(16, 40), Before(16, 40));
  EXPECT_EQ(Cell(11, 61), Before(11, 61));
  // Cursor and output both start in the first cell inside the frame.
  EXPECT_EQ(screen.CursorRow(), 12);
  EXPECT_EQ(screen.CursorCol(), 22);
  EXPECT_EQ(screen.OutputRow(), 12);
  EXPECT_EQ(screen.OutputCol(), 22);
}

TEST_F(WindowStackTest, CentringDropsTheRemainder) {
  // Of the 21 rows left over, 10 go above, which gives row 11. Of the 39 columns, 19 go left,
  // which gives column 20.
  w.OpenWindow(0, 0, 4, 41, 7, 7, kNoFrame, 1);
  EXPECT_EQ(w.CurrentWindow().top, 11);
  EXPECT_EQ(w.CurrentWindow().left, 20);
  // Row and column are treated separately: here the row is centred and the column is taken as
  // given.
  w.OpenWindow(0, 5, 5, 10, 7, 7, kNoFrame, 2);
  EXPECT_EQ(w.CurrentWindow().top, 11);
  EXPECT_EQ(w.CurrentWindow().left, 5);
}

TEST_F(WindowStackTest, EveryFrameStyleDrawsItsCorners) {
  for (uint16_t style = 0; style < FrameStyleTable.size(); ++style) {
    w.OpenWindow(3, 4, 6, 9, 0x17, 0x2C, style, 1);
    // The eight characters run from the top left to the bottom right: corner, top edge, corner,
    // left side, right side, corner, bottom edge, corner. The window spans rows 3 to 8 and columns
    // 4 to 12, which gives the cells checked below.
    const FrameStyle& c = FrameStyleTable[style];
    EXPECT_EQ(Cell(3, 4), (ScreenCell{c[0], 0x2C})) << style;
    EXPECT_EQ(Cell(3, 5), (ScreenCell{c[1], 0x2C})) << style;
    EXPECT_EQ(Cell(3, 12), (ScreenCell{c[2], 0x2C})) << style;
    EXPECT_EQ(Cell(4, 4), (ScreenCell{c[3], 0x2C})) << style;
    EXPECT_EQ(Cell(7, 12), (ScreenCell{c[4], 0x2C})) << style;
    EXPECT_EQ(Cell(8, 4), (ScreenCell{c[5], 0x2C})) << style;
    EXPECT_EQ(Cell(8, 11), (ScreenCell{c[6], 0x2C})) << style;
    EXPECT_EQ(Cell(8, 12), (ScreenCell{c[7], 0x2C})) << style;
    EXPECT_EQ(Cell(4, 5), (ScreenCell{' ', 0x17})) << style;
    EXPECT_EQ(Cell(7, 11), (ScreenCell{' ', 0x17})) << style;
    w.CloseWindow();
    ASSERT_TRUE(SamePage(before, screen.Cells())) << style;
  }
}

TEST_F(WindowStackTest, AnyMixOfWindowsClosesBackToTheScreen) {
  // row, col, height, width, style
  const std::tuple<int, int, int, int, int> windows[] = {
      {1, 1, 25, 80, kNoFrame}, {0, 0, 5, 40, 1},         {2, 3, 10, 20, 2},
      {0, 0, 1, 1, kNoFrame},   {20, 60, 6, 21, 13},      {0, 10, 3, 3, 5},
      {12, 0, 4, 70, kNoFrame}, {25, 1, 1, 80, kNoFrame},
  };
  std::vector<Screen::Page> steps;
  uint16_t id = 1;
  for (auto [row, col, height, width, style] : windows) {
    // The page is kept before each opening, so the last one kept is what the next close must
    // restore.
    steps.push_back(screen.Cells());
    w.OpenWindow(static_cast<uint8_t>(row), static_cast<uint8_t>(col), static_cast<uint8_t>(height),
                 static_cast<uint8_t>(width), static_cast<uint16_t>(0x10 + id),
                 static_cast<uint16_t>(0x40 + id), static_cast<uint16_t>(style), id);
    w.WindowPrintAt(1, 1, "x");
    ++id;
  }
  EXPECT_EQ(w.TopIndex(), 8);
  while (!steps.empty()) {
    w.CloseWindow();
    ASSERT_TRUE(SamePage(steps.back(), screen.Cells())) << steps.size();
    steps.pop_back();
  }
  EXPECT_EQ(w.TopIndex(), 0);
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(WindowStackTest, SubWindowDrawsInsideItsParentAndSavesNothing) {
  w.OpenWindow(5, 10, 10, 30, 0x1F, 0x1E, 1, 3);
  size_t used = heap.Used();
  // The flag is set for this one opening and cleared again, so that the nesting stays limited to
  // it.
  w.SetWindowFlags(kSubWindow);
  w.OpenWindow(2, 3, 3, 5, 0x4F, 0x4E, 2, 9);
  w.SetWindowFlags(0);
  const WindowRecord& sub = w.CurrentWindow();
  // The position counts from the parent's interior: 6 + 2 - 1 = 7 and 11 + 3 - 1 = 13.
  EXPECT_EQ(sub.top, 7);  // parent interior starts at 6, 11
  EXPECT_EQ(sub.left, 13);
  // The 9 passed in is not used; a sub-window carries the id of its parent.
  EXPECT_EQ(sub.id, 3);
  EXPECT_EQ(sub.flags, kKindOnScreen | kSubWindow);
  // A sub-window takes no place in the stack and no heap. With no saved cells, closing it cannot
  // restore anything, and its drawing disappears only when the parent closes.
  EXPECT_EQ(w.TopIndex(), 1);
  EXPECT_EQ(heap.Used(), used);
  EXPECT_EQ(Cell(7, 13), (ScreenCell{0xC9, 0x4E}));
  Screen::Page drawn = screen.Cells();
  w.CloseWindow();  // leaves its cells as drawn
  EXPECT_TRUE(SamePage(drawn, screen.Cells()));
  EXPECT_EQ(w.CurrentIndex(), 1);
  EXPECT_EQ(w.CurrentWindow().id, 3);
  w.CloseWindow();
  EXPECT_TRUE(SamePage(before, screen.Cells()));
}

TEST_F(WindowStackTest, CursorAndShapeComeBackAfterADialog) {
  // Set directly on the screen and not through window 0, so opening the dialog has to pick up both
  // the position and the shape.
  screen.SetCursor(7, 33);
  screen.SetCursorShape(screen.Video().fullBlockShape);
  w.OpenWindow(0, 0, 5, 40, 0x1F, 0x1E, 1, 1);
  EXPECT_EQ(screen.GetCursorShape(), w.DefaultCursorShape());
  EXPECT_EQ(screen.CursorRow(), 12);
  // Moving the cursor inside the dialog must not disturb the position kept for the window below.
  w.WindowSetCursor(2, 5);
  w.CloseWindow();
  EXPECT_EQ(screen.CursorRow(), 7);
  EXPECT_EQ(screen.CursorCol(), 33);
  EXPECT_EQ(screen.GetCursorShape(), screen.Video().fullBlockShape);
}

TEST_F(WindowStackTest, OutputPositionAndColourStayWithTheirWindow) {
  w.OpenWindow(3, 3, 10, 30, 0x1F, 0x1E, 1, 1);
  w.SetWindowTextAttr(31);
  w.WindowGoto(2, 4);
  w.OpenWindow(0, 0, 5, 20, 0x70, 0x70, 2, 2);
  // Moves the output position of the second window, which must leave that of the first at 2, 4.
  w.WindowPrintAt(1, 1, "inner");
  w.CloseWindow();
  EXPECT_EQ(w.CurrentWindow().textAttr, 31);
  EXPECT_EQ(w.WindowOutputRow(), 2);
  EXPECT_EQ(w.WindowOutputCol(), 4);
  screen.PutTextAtOutput(w.CurrentWindow().textAttr, "ab");
  // The interior starts at 4, 4, so output at 2, 4 lands in row 5, column 7.
  EXPECT_EQ(Cell(5, 7), (ScreenCell{'a', 31}));
}

TEST_F(WindowStackTest, NinthWindowIsTooMany) {
  // With window 0 at index 0, eight more windows fill the table up to index 8.
  for (uint8_t id = 1; id <= 7; ++id) w.OpenWindow(id, id, 3, 10, 7, 7, 1, id);
  w.OpenWindow(10, 10, 3, 10, 7, 7, 1, 8);  // the eighth still fits
  Screen::Page full = screen.Cells();
  std::vector<std::string> lines = FatalLines([&] { w.OpenWindow(0, 0, 3, 3, 7, 7, 1, 9); });
  EXPECT_EQ(lines, (std::vector<std::string>{"Too many Windows!", "", "Program halted."}));
  EXPECT_EQ(Cell(11, 20), (ScreenCell{0xC9, 0xF0}));
  // The text has 17 characters; the 23 blanks are split into 11 and 12.
  EXPECT_EQ(Text(12, 21, 40), std::string(11, ' ') + "Too many Windows!" + std::string(12, ' '));
  EXPECT_EQ(Text(14, 21, 40), std::string(12, ' ') + "Program halted." + std::string(13, ' '));
  EXPECT_EQ(Cell(10, 20), full[CellIndex(10, 20)]);  // nothing but the box changed
}

TEST_F(WindowStackTest, ClosingWindowZeroIsAnError) {
  // Window 0 is the only one open and is permanent, so the close is refused with an error.
  std::vector<std::string> lines = FatalLines([&] { w.CloseWindow(); });
  EXPECT_EQ(lines, (std::vector<std::string>{"No window to remove!", "", "Program halted."}));
}

}  // namespace
}  // namespace mosaikon
