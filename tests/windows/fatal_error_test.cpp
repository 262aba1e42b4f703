/*
 * Provokes fatal errors and checks the reported lines, the box drawn on the screen and the state
 * left behind. Heap failures are forced by setting the limit a known number of bytes above what is
 * in use, so the figure in the message can be predicted. The remaining tests cover the choice of
 * the first line from the error code and the search for the largest free block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_test_support.h"

namespace mosaikon {
namespace {

using FatalErrorTest = WindowFixture;

std::vector<std::string> Report(const std::string& first, const std::string& second) {
  return {first, second, "Program halted."};
}

TEST_F(FatalErrorTest, HeapFailureShowsTheLargestBlockInTheBox) {
  w.OpenWindow(2, 2, 4, 10, 0x1F, 0x1E, 1, 1);
  Screen::Page withWindow = screen.Cells();
  size_t used = heap.Used();
  // A full screen window needs 25 * 80 cells of two bytes, 4000 in all, so 2048 free bytes are too
  // few.
  heap.SetLimit(used + 2048);
  screen.SetCursorShape(screen.Video().fullBlockShape);

  std::vector<std::string> lines =
      FatalLines([&] { w.OpenWindow(1, 1, 25, 80, 7, 7, kNoFrame, 2); });
  EXPECT_EQ(lines, Report("Not enough Heap space!", "Heap space: 2048"));

  // Double frame in 0xF0 at rows 11-15, columns 20-61; interior in 0x70.
  EXPECT_EQ(Cell(11, 20), (ScreenCell{0xC9, 0xF0}));
  EXPECT_EQ(Cell(11, 40), (ScreenCell{0xCD, 0xF0}));
  EXPECT_EQ(Cell(11, 61), (ScreenCell{0xBB, 0xF0}));
  EXPECT_EQ(Cell(13, 20), (ScreenCell{0xBA, 0xF0}));
  EXPECT_EQ(Cell(15, 20), (ScreenCell{0xC8, 0xF0}));
  EXPECT_EQ(Cell(15, 61), (ScreenCell{0xBC, 0xF0}));
  EXPECT_EQ(Text(12, 21, 40), std::string(9, ' ') + "Not enough Heap space!" + std::string(9, ' '));
  EXPECT_EQ(Text(13, 21, 40), std::string(12, ' ') + "Heap space: 2048" + std::string(12, ' '));
  // The text has 15 characters, which leaves 25 of the 40 columns blank: 12 go left and the odd
  // one goes right.
  EXPECT_EQ(Text(14, 21, 40), std::string(12, ' ') + "Program halted." + std::string(13, ' '));
  for (int c = 21; c <= 60; ++c) ASSERT_EQ(Cell(13, c).attr, 0x70) << c;

  // Nothing outside the box changed: the open window still shows, nothing was restored.
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      if (r >= 11 && r <= 15 && c >= 20 && c <= 61) continue;
      ASSERT_EQ(Cell(r, c), withWindow[CellIndex(r, c)]) << r << c;
    }
  }
  EXPECT_EQ(screen.GetCursorShape(), screen.Video().startupCursorShape);
  // The box is a sub-window over window 0 and takes no heap, so it can open even when the heap is
  // what ran out.
  EXPECT_EQ(w.TopIndex(), 0);
  EXPECT_EQ(w.CurrentWindow().flags, kKindOnScreen | kSubWindow);
  EXPECT_EQ(w.CurrentWindow().frameStyle, 2);
  EXPECT_EQ(heap.Used(), used);
}

TEST_F(FatalErrorTest, WorkBuffersOfMovesAndRaisesAreCheckedToo) {
  w.OpenWindow(5, 5, 5, 10, 7, 7, kNoFrame, 1);
  // The window covers 5 * 10 cells, 100 bytes. Together with its place one row lower it spans 6 *
  // 10 cells, 120 bytes.
  heap.SetLimit(heap.Used() + 100);  // a window's own size, not the union of a move
  EXPECT_EQ(FatalLines([&] { w.MoveWindow(1, 0); }),
            Report("Not enough Heap space!", "Heap space: 100"));
  // Output must still go to the screen, or the box would be drawn into a buffer nobody sees.
  EXPECT_EQ(screen.Target().base, screen.Cells().data());

  w.InitWindows(7, false, false);
  heap = Heap{};
  w.OpenWindow(5, 5, 5, 10, 7, 7, kNoFrame, 1);
  w.OpenWindow(6, 6, 5, 10, 7, 7, kNoFrame, 2);
  // The copy of the screen (100 bytes) is taken, the cover map (50) no longer fits.
  heap.SetLimit(heap.Used() + 120);
  // The 100 bytes already taken still count when the message is made, so it reports 120 - 100 =
  // 20.
  EXPECT_EQ(FatalLines([&] { w.BringWindowToFront(1); }),
            Report("Not enough Heap space!", "Heap space: 20"));
}

TEST_F(FatalErrorTest, FirstLineComesFromTheLowByteOfTheCode) {
  struct Case {
    uint16_t code;
    const char* first;
  } cases[] = {{3, "Too many Virtual Windows!"}, {8, "Video page not available!"}, {9, ""},
               {10, "A Submenu could not fit!"}, {0x0105, "No window to remove!"}, {0x00FF, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(FatalLines([&] { w.WindowFatalError(c.code); }), Report(c.first, "")) << c.code;
  }
}

TEST_F(FatalErrorTest, LargestHeapBlockBisectsExactly) {
  EXPECT_EQ(w.LargestHeapBlock(), 65535u);
  struct Case {
    size_t free;
    uint32_t largest;
  } cases[] = {{0, 0}, {1, 1}, {2048, 2048}, {40000, 40000}, {65534, 65534}, {70000, 65535}};
  w.OpenWindow(3, 3, 5, 5, 7, 7, 1, 1);
  size_t used = heap.Used();
  for (const Case& c : cases) {
    // The answer stops at 65535, so 70000 free bytes give the same result as an unlimited heap.
    // The search must also leave the heap count as it found it.
    heap.SetLimit(used + c.free);
    EXPECT_EQ(w.LargestHeapBlock(), c.largest) << c.free;
    EXPECT_EQ(heap.Used(), used);
  }
}

}  // namespace
}  // namespace mosaikon
