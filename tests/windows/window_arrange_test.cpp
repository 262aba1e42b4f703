/*
 * Hides, shows, moves and raises windows and compares whole pages of cells with what the stacking
 * order calls for. Visible windows fill the table upwards from index 1 to TopIndex, hidden ones
 * sit at its high end from HiddenFloor, which is 9 when there are none. Many tests finish by
 * closing the windows and comparing with an earlier page, because cells saved under a window that
 * went wrong during a move or raise show up only then. The last test runs a random mix of
 * operations against a simple model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "window_test_support.h"

namespace mosaikon {
namespace {

class WindowArrangeTest : public WindowFixture {
 protected:
  // A window with a frame and a line of its own text, so its image is told apart.
  void Open(uint8_t row, uint8_t col, uint8_t height, uint8_t width, uint16_t id,
            uint16_t style = 1) {
    // The colours repeat after eight ids: 1 and 9 both give 0x1F. The letter printed below still
    // tells such windows apart.
    w.OpenWindow(row, col, height, width, static_cast<uint16_t>(0x10 * (id % 8) + 0x0F),
                 static_cast<uint16_t>(0x0E + id), style, id);
    w.WindowPrintAt(1, 1, std::string(1, static_cast<char>('A' + id)));
  }
};

TEST_F(WindowArrangeTest, HideWriteUnderShowClose) {
  Open(5, 10, 6, 20, 1);
  w.WindowSetCursor(2, 3);
  Screen::Page withWindow = screen.Cells();
  w.HideWindow();
  EXPECT_TRUE(SamePage(before, screen.Cells()));
  EXPECT_EQ(w.TopIndex(), 0);
  // The first hidden window takes index 8, so the floor drops from 9 to 8.
  EXPECT_EQ(w.HiddenFloor(), 8);
  EXPECT_EQ(w.Table()[8].flags, kKindHidden | kOwnBuffer);
  EXPECT_EQ(w.Table()[8].homeRow, 5);
  EXPECT_EQ(w.Table()[8].homeCol, 10);
  EXPECT_EQ(w.CurrentIndex(), 0);

  // This writes partly under the place of the hidden window and partly beside it. Showing the
  // window must save these new cells, since closing it has to bring them back and not the page
  // from before.
  screen.FillRect(4, 8, 4, 30, 0x4A, '#');
  Screen::Page written = screen.Cells();
  w.ShowWindow(1);
  EXPECT_EQ(w.TopIndex(), 1);
  EXPECT_EQ(w.HiddenFloor(), 9);
  EXPECT_EQ(w.CurrentWindow().flags, kKindOnScreen);
  EXPECT_EQ(w.CurrentWindow().top, 5);
  // The interior starts at row 6, column 11, so the window's cursor at 2, 3 is at 7, 13 on the
  // screen.
  EXPECT_EQ(screen.CursorRow(), 7);
  EXPECT_EQ(screen.CursorCol(), 13);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      bool inside = r >= 5 && r <= 10 && c >= 10 && c <= 29;
      const size_t i = CellIndex(r, c);
      ASSERT_EQ(Cell(r, c), inside ? withWindow[i] : written[i]) << r << "," << c;
    }
  }
  w.CloseWindow();
  EXPECT_TRUE(SamePage(written, screen.Cells()));
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(WindowArrangeTest, HideAndShowThatFindNothingChangeNothing) {
  w.HideWindow();  // window 0 stays
  EXPECT_EQ(w.HiddenFloor(), 9);
  Open(3, 3, 5, 5, 1);
  Screen::Page open = screen.Cells();
  w.ShowWindow(1);  // visible already
  w.ShowWindow(42);
  w.BringWindowToFront(42);
  EXPECT_TRUE(SamePage(open, screen.Cells()));
  EXPECT_EQ(w.TopIndex(), 1);
  EXPECT_EQ(w.HiddenFloor(), 9);
}

TEST_F(WindowArrangeTest, FindWindowByIdPrefersTheVisibleWindow) {
  Open(3, 3, 5, 5, 1);
  w.HideWindow();
  Open(10, 10, 5, 5, 1);
  // Two windows now carry id 1, the visible one at index 1 and the hidden one at index 8.
  EXPECT_EQ(w.FindWindowById(1), 1);
  EXPECT_EQ(w.FindWindowById(0), 0);
  // An unknown id gives 9, one past the index of the hidden window.
  EXPECT_EQ(w.FindWindowById(7), 9);
  w.CloseWindow();
  EXPECT_EQ(w.FindWindowById(1), 8);
  w.BringWindowToFront(1);  // a hidden window is shown instead
  EXPECT_EQ(w.TopIndex(), 1);
  EXPECT_EQ(w.CurrentWindow().top, 3);
  w.CloseWindow();
  EXPECT_TRUE(SamePage(before, screen.Cells()));
}

TEST_F(WindowArrangeTest, MovesAreCutToTheDesk) {
  Open(21, 10, 5, 20, 1);  // bottom row is 25
  Screen::Page open = screen.Cells();
  w.MoveWindow(1, 0);
  EXPECT_EQ(w.CurrentWindow().top, 21);
  EXPECT_TRUE(SamePage(open, screen.Cells()));
  w.CloseWindow();

  Open(3, 10, 5, 20, 1);
  w.MoveWindow(-5, 0);
  EXPECT_EQ(w.CurrentWindow().top, 1);
  EXPECT_EQ(w.CurrentWindow().innerTop, 2);
  w.MoveWindow(0, 100);
  // A window 20 columns wide that ends at column 80 starts at 61, so the move by 100 stops there.
  EXPECT_EQ(w.CurrentWindow().left, 61);
  EXPECT_EQ(w.CurrentWindow().saveLeft, 61);
  EXPECT_EQ(w.CurrentWindow().right, 80);
  w.MoveWindow(0, -100);
  EXPECT_EQ(w.CurrentWindow().left, 1);
  w.CloseWindow();
  EXPECT_TRUE(SamePage(before, screen.Cells()));

  Screen::Page still = screen.Cells();
  w.MoveWindow(3, 3);  // window 0 never moves
  EXPECT_EQ(w.CurrentWindow().top, 1);
  EXPECT_TRUE(SamePage(still, screen.Cells()));
}

TEST_F(WindowArrangeTest, MovedWindowCarriesImageCursorAndOutput) {
  Open(5, 5, 6, 12, 1);
  w.WindowSetCursor(2, 3);
  w.WindowGoto(3, 4);
  Screen::Page open = screen.Cells();
  w.MoveWindow(3, 7);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      bool atNew = r >= 8 && r <= 13 && c >= 12 && c <= 23;
      const size_t i = CellIndex(r, c);
      // Inside the new place each cell comes from 3 rows up and 7 columns left, so 8, 12 shows
      // what was at 5, 5. All other cells, the vacated ones included, must show the background
      // again.
      ScreenCell expected = atNew ? open[CellIndex(r - 3, c - 7)] : before[i];
      ASSERT_EQ(Cell(r, c), expected) << r << "," << c;
    }
  }
  // The cursor was at 7, 8 on the screen and moves along by 3 and 7. The output position below is
  // counted within the window, so its numbers stay the same.
  EXPECT_EQ(screen.CursorRow(), 10);
  EXPECT_EQ(screen.CursorCol(), 15);
  EXPECT_EQ(w.WindowOutputRow(), 3);
  EXPECT_EQ(w.WindowOutputCol(), 4);
  EXPECT_EQ(screen.Target().base, screen.Cells().data());
  w.CloseWindow();
  EXPECT_TRUE(SamePage(before, screen.Cells()));
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(WindowArrangeTest, MoveOverAnotherWindowKeepsBothBuffersTrue) {
  Open(4, 4, 10, 30, 1);
  Screen::Page one = screen.Cells();
  Open(8, 20, 5, 20, 2);
  // These steps take window 2 from 8, 20 to 5, 10, then 10, 12, then 11, 11 and finally 9, 41. It
  // lies inside window 1, then across its bottom edge, and ends clear of it.
  for (auto [dr, dc] : {std::pair{-3, -10}, {5, 2}, {1, -1}, {-2, 30}}) {
    w.MoveWindow(static_cast<int16_t>(dr), static_cast<int16_t>(dc));
  }
  w.CloseWindow();
  EXPECT_TRUE(SamePage(one, screen.Cells()));
  w.CloseWindow();
  EXPECT_TRUE(SamePage(before, screen.Cells()));
}

// A horizontal and a vertical window crossing in one cell, raised and closed in either order.
TEST_F(WindowArrangeTest, CrossingWindowsRaisedAndClosedInEitherOrder) {
  for (const std::vector<uint16_t>& order : {std::vector<uint16_t>{1, 2}, {2, 1}}) {
    // Both the page and the window table start afresh, so the second order does not build on the
    // first.
    screen.Cells() = before;
    w.InitWindows(7, false, false);
    w.OpenWindow(9, 1, 1, 80, 0x1F, 0x1F, kNoFrame, 1);
    w.WindowPrintAt(1, 1, std::string(80, '-'));
    Screen::Page row = screen.Cells();
    w.OpenWindow(1, 33, 24, 1, 0x2E, 0x2E, kNoFrame, 2);
    for (uint8_t r = 1; r <= 24; ++r) w.WindowPrintAt(r, 1, "|");
    Screen::Page both = screen.Cells();

    w.BringWindowToFront(order[0]);
    // Window 1 lies below, so raising it changes the one cell where the two cross. Window 2 is on
    // top already, and raising it must change nothing.
    if (order[0] == 1) {
      Screen::Page raised = both;
      raised[CellIndex(9, 33)] = ScreenCell{'-', 0x1F};  // the crossing cell now shows the row
      EXPECT_TRUE(SamePage(raised, screen.Cells()));
    } else {
      EXPECT_TRUE(SamePage(both, screen.Cells()));
    }
    EXPECT_EQ(w.CurrentWindow().id, order[0]);
    EXPECT_EQ(w.CurrentIndex(), 2);
    w.CloseWindow();
    if (order[0] == 1) {
      // Row 9 matters here: the vertical window was covered there when the other was raised, and
      // its cell must come back.
      for (int r = 1; r <= 24; ++r) ASSERT_EQ(Cell(r, 33), (ScreenCell{'|', 0x2E})) << r;
    } else {
      EXPECT_TRUE(SamePage(row, screen.Cells()));
    }
    w.BringWindowToFront(order[1]);
    w.CloseWindow();
    EXPECT_TRUE(SamePage(before, screen.Cells())) << "first raised " << order[0];
    EXPECT_EQ(heap.Used(), 0u);
  }
}

TEST_F(WindowArrangeTest, RaisingTheTopOrWindowZeroChangesNothing) {
  Open(3, 3, 8, 20, 1);
  Open(5, 10, 8, 20, 2);
  Screen::Page open = screen.Cells();
  w.BringWindowToFront(2);
  EXPECT_TRUE(SamePage(open, screen.Cells()));
  w.BringWindowToFront(0);
  EXPECT_TRUE(SamePage(open, screen.Cells()));
  EXPECT_EQ(w.TopIndex(), 2);
  EXPECT_EQ(w.Table()[2].id, 2);
}

// Against a model: the screen is always the background with the visible windows' images
// painted in stacking order, whatever mix of operations ran.
TEST_F(WindowArrangeTest, RandomStackOperationsMatchTheModel) {
  // One visible window in the model: its place in screen coordinates counted from 1, and its cells
  // row by row.
  struct Shown {
    uint16_t id;
    int top, left, rows, cols;
    std::vector<ScreenCell> image;
  };
  std::vector<Shown> stack;  // bottom first
  // Paints from the bottom up, so where windows overlap the later one wins, as on the screen.
  auto expected = [&] {
    Screen::Page page = before;
    for (const Shown& s : stack) {
      for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.cols; ++c) {
          page[CellIndex(s.top + r, s.left + c)] = s.image[static_cast<size_t>(r * s.cols + c)];
        }
      }
    }
    return page;
  };
  // The fixed seed repeats the same sequence with the same standard library, so a failing step can
  // be run again.
  std::mt19937 rng(20240611);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  uint16_t nextId = 1;
  for (int step = 0; step < 600; ++step) {
    int op = pick(0, 4);
    // A ninth window would be a fatal error. When the condition of an operation is not met, the
    // step changes nothing and still runs the checks below.
    if (op == 0 && stack.size() < 8) {
      int rows = pick(1, 12), cols = pick(1, 40);
      const uint16_t styles[] = {kNoFrame, 0, 1, 2};
      // A frame takes two rows and two columns, so smaller windows would have no interior to print
      // in.
      uint16_t style = rows >= 3 && cols >= 3 ? styles[pick(0, 3)] : kNoFrame;
      // The window has to fit: with 12 rows the top is at most 14, and the last row is then 25.
      int top = pick(1, 26 - rows), left = pick(1, 81 - cols);
      uint16_t id = nextId++;
      Open(static_cast<uint8_t>(top), static_cast<uint8_t>(left), static_cast<uint8_t>(rows),
           static_cast<uint8_t>(cols), id, style);
      std::vector<ScreenCell> image(static_cast<size_t>(rows * cols));
      // The image is read while the new window is on top and whole. The model therefore checks how
      // images are stacked, not how a window is drawn.
      screen.SaveRect(top, left, rows, cols, image);
      stack.push_back({id, top, left, rows, cols, image});
    } else if (op == 1 && !stack.empty()) {
      w.CloseWindow();
      stack.pop_back();
    } else if (op == 2 && !stack.empty()) {
      size_t k = static_cast<size_t>(pick(0, static_cast<int>(stack.size()) - 1));
      w.BringWindowToFront(stack[k].id);
      // Copied before the erase, which shifts the later elements down over this place.
      Shown s = stack[k];
      stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(k));
      stack.push_back(s);
    } else if (op == 3 && !stack.empty()) {
      int dr = pick(-6, 6), dc = pick(-20, 20);
      w.MoveWindow(static_cast<int16_t>(dr), static_cast<int16_t>(dc));
      Shown& s = stack.back();
      // The model cuts moves as the windows do: 5 rows at top 18 moved by 6 would reach 24 and
      // stop at 21.
      s.top = std::clamp(s.top + dr, 1, 26 - s.rows);
      s.left = std::clamp(s.left + dc, 1, 81 - s.cols);
    } else if (op == 4 && !stack.empty()) {
      w.HideWindow();
      // Each hidden window is shown again within its own step, so the hidden part is empty
      // beforehand and the index is always 8.
      ASSERT_EQ(w.HiddenFloor(), 8);
      Shown s = stack.back();
      stack.pop_back();
      ASSERT_TRUE(SamePage(expected(), screen.Cells())) << "step " << step << " hidden";
      w.ShowWindow(s.id);
      stack.push_back(s);
    }
    ASSERT_TRUE(SamePage(expected(), screen.Cells())) << "step " << step << " op " << op;
    ASSERT_EQ(w.TopIndex(), static_cast<int16_t>(stack.size()));
    // Between operations only the saved cells count, two bytes each: a window of 3 by 10 accounts
    // for 60. A work buffer not given back after a move or raise would show here.
    ASSERT_EQ(
        heap.Used(), 0u + [&] {
          size_t bytes = 0;
          for (const Shown& s : stack) bytes += static_cast<size_t>(s.rows * s.cols * 2);
          return bytes;
        }());
  }
  while (!stack.empty()) {
    w.CloseWindow();
    stack.pop_back();
  }
  EXPECT_TRUE(SamePage(before, screen.Cells()));
}

}  // namespace
}  // namespace mosaikon
