// The undo history's shortcuts (no compare after a key that only moves, only the typing
// row written back and compared) against the same history looking at everything after
// every key: random keys, then every step undone and redone on both.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "editor/undo_history.h"
#include "screen/screen.h"

namespace mosaikon {
namespace {

struct Editor {
  Editor() {
    screen.VideoInit();
    undo.emplace(screen);
  }
  Screen screen;
  std::optional<UndoHistory> undo;
  Screen::Page Cells() const { return screen.Cells(); }
};

TEST(UndoFastPaths, MovesAndTypingRunsLeaveTheStepsThatLookingAtEverythingLeaves) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 40; ++round) {
    Editor fast;
    Editor plain;
    int row = 1 + static_cast<int>(rng() % 24);
    int col = 1;
    for (int k = 0; k < 300; ++k) {
      const auto kind = rng() % 10;
      const UndoHistory::Place at{row, col};
      if (kind < 4) {  // a typed character at the cursor
        for (Editor* e : {&fast, &plain}) e->undo->BeforeKey(row, at);
        const char c = static_cast<char>('a' + rng() % 26);
        for (Editor* e : {&fast, &plain}) e->screen.PutText(row, col, 0x1E, std::string(1, c));
        col = col % 80 + 1;
      } else if (kind < 8) {  // a cursor key: the picture stays
        fast.undo->BeforeMoveKey(at);
        plain.undo->BeforeKey(std::nullopt, at);
        row = 1 + static_cast<int>(rng() % 24);
        col = 1 + static_cast<int>(rng() % 80);
      } else {  // any other key, which may change any row, or nothing
        for (Editor* e : {&fast, &plain}) e->undo->BeforeKey(std::nullopt, at);
        const int cells = static_cast<int>(rng() % 4);
        const int r = 1 + static_cast<int>(rng() % 24);
        const int c = 1 + static_cast<int>(rng() % 80);
        const auto attr = static_cast<uint16_t>(rng() % 256);
        for (Editor* e : {&fast, &plain}) e->screen.FillRect(r, c, 1 + cells, 2, attr, '#');
      }
    }
    const UndoHistory::Place end{row, col};
    for (Editor* e : {&fast, &plain}) e->undo->BeforeKey(std::nullopt, end);
    ASSERT_EQ(fast.undo->UndoCount(), plain.undo->UndoCount()) << "round " << round;
    for (;;) {
      const auto a = fast.undo->Undo();
      const auto b = plain.undo->Undo();
      ASSERT_EQ(a, b) << "round " << round;
      ASSERT_TRUE(fast.Cells() == plain.Cells()) << "round " << round;
      if (!a) break;
    }
    for (;;) {
      const auto a = fast.undo->Redo();
      const auto b = plain.undo->Redo();
      ASSERT_EQ(a, b) << "round " << round;
      ASSERT_TRUE(fast.Cells() == plain.Cells()) << "round " << round;
      if (!a) break;
    }
  }
}

}  // namespace
}  // namespace mosaikon
