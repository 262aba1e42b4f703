#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/program_exit.h"
#include "screen/screen.h"
#include "windows/heap.h"
#include "windows/window_library.h"

namespace mosaikon {

// A screen full of varied characters and colours under a freshly started window library.
class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() {
    for (int i = 0; i < kScreenCells; ++i) {
      screen.Cells()[static_cast<size_t>(i)] =
          ScreenCell{static_cast<uint8_t>(33 + (i * 7) % 200), static_cast<uint8_t>(i * 13 % 256)};
    }
    w.InitWindows(7, false, false);
    before = screen.Cells();
  }

  ScreenCell Cell(int row, int col) const { return screen.CellAt(row, col); }
  ScreenCell Before(int row, int col) const {
    return before[static_cast<size_t>((row - 1) * kScreenCols + col - 1)];
  }
  std::string Text(int row, int col, int count) const { return screen.ReadText(row, col, count); }

  // The lines of the report the call ends with; fails if it returns normally.
  template <typename F>
  std::vector<std::string> FatalLines(F&& call) {
    try {
      call();
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status, 1);
      return e.lines;
    }
    ADD_FAILURE() << "expected the program to end";
    return {};
  }

  Screen screen;
  Heap heap;
  WindowLibrary w{screen, heap};
  Screen::Page before{};
};

// Cell for cell, with the first difference named.
inline ::testing::AssertionResult SamePage(const Screen::Page& expected,
                                           const Screen::Page& actual) {
  for (int i = 0; i < kScreenCells; ++i) {
    const ScreenCell& e = expected[static_cast<size_t>(i)];
    const ScreenCell& a = actual[static_cast<size_t>(i)];
    if (!(e == a)) {
      return ::testing::AssertionFailure()
             << "cell row " << i / kScreenCols + 1 << " col " << i % kScreenCols + 1
             << ": expected " << int{e.ch} << "/" << int{e.attr} << ", got " << int{a.ch} << "/"
             << int{a.attr};
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace mosaikon
