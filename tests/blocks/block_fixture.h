#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "blocks/block_commands.h"
#include "dialogs/prompt_row.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/editor_state.h"
#include "windows/heap.h"
#include "windows/window_library.h"

namespace mosaikon::block_test {

// A key script that keeps the screen as it was each time a key was taken: the block
// command shows its highlight and its floating block only while it waits.
class SeenKeys : public KeySource {
 public:
  explicit SeenKeys(const Screen& screen) : screen_(screen) {}
  void Push(std::initializer_list<KeyCode> keys) { keys_.insert(keys_.end(), keys); }
  void Repeat(KeyCode key, int times) {
    keys_.insert(keys_.end(), static_cast<size_t>(times), key);
  }
  void Type(std::string_view text) {
    for (unsigned char c : text) keys_.push_back(c);
  }
  size_t Pending() const { return keys_.size(); }

  bool KeyReady() override { return !keys_.empty(); }
  void WaitKey() override {
    if (keys_.empty()) throw InputClosed();
  }
  KeyCode ReadKey() override {
    WaitKey();
    seen.push_back(screen_.Cells());
    seenCursor.push_back({screen_.CursorRow(), screen_.CursorCol()});
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
  }

  // The cells, and the cursor, at the moment key n was taken.
  std::vector<Screen::Page> seen;
  std::vector<std::pair<int, int>> seenCursor;

 private:
  const Screen& screen_;
  std::deque<KeyCode> keys_;
};

inline size_t IndexOf(int row, int col) {
  return static_cast<size_t>((row - 1) * kScreenCols + col - 1);
}

// The block command over a started window library and a picture in which every cell
// differs from its neighbours, so that a cell moved or lost shows.
class BlockFixture : public ::testing::Test {
 protected:
  BlockFixture() {
    windows.InitWindows(7, 0, 0);
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) {
        Page()[IndexOf(r, c)] = ScreenCell{static_cast<uint8_t>(0x21 + (r * 7 + c) % 200),
                                           static_cast<uint8_t>((r * 13 + c * 3) & 0xFF)};
      }
    }
    screen.SetCursor(1, 1);
    before = screen.Cells();
  }

  Screen::Page& Page() { return screen.Cells(); }
  ScreenCell Cell(int row, int col) const { return screen.Cells()[IndexOf(row, col)]; }
  ScreenCell Before(int row, int col) const { return before[IndexOf(row, col)]; }
  std::string StatusText(const Screen::Page& page) const {
    std::string out;
    for (int c = 2; c <= kScreenCols; ++c)
      out.push_back(static_cast<char>(page[IndexOf(25, c)].ch));
    return out.substr(0, out.find_last_not_of(' ') + 1);
  }

  // Runs the block command on the keys pushed so far and these; every key must be used.
  bool Run(std::initializer_list<KeyCode> script = {}) {
    keys.Push(script);
    const bool result = blocks.BlockCommand();
    EXPECT_EQ(keys.Pending(), 0u) << "keys left over";
    return result;
  }

  // The cells of src as they were before the command, copied into `into` at (row, col).
  Screen::Page WithCopy(const Screen::Page& into, const Block& src, int row, int col) const {
    Screen::Page out = into;
    for (int r = 0; r < src.Height(); ++r) {
      for (int c = 0; c < src.Width(); ++c) {
        out[IndexOf(row + r, col + c)] = before[IndexOf(src.top + r, src.left + c)];
      }
    }
    return out;
  }
  void ExpectPicture(const Screen::Page& expected) const {
    for (int r = 1; r <= 24; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) {
        ASSERT_EQ(Cell(r, c), expected[IndexOf(r, c)]) << "row " << r << ", column " << c;
      }
    }
  }
  // The window stack is back to the whole screen alone.
  void ExpectNoWindowLeft() const {
    EXPECT_EQ(windows.TopIndex(), 0);
    EXPECT_EQ(windows.HiddenFloor(), WindowLibrary::kSlots);
  }

  Screen screen;
  SeenKeys keys{screen};
  Keyboard keyboard{keys};
  Heap heap;
  WindowLibrary windows{screen, heap};
  Console console{screen, keyboard};
  PromptRow prompts{screen, keyboard, windows, console};
  EditorState state;
  // Where the command marked the end of an undo step (each stamp and put-down).
  struct MarkedSteps : UndoSteps {
    void EndStep(int row, int col) override { at.push_back({row, col}); }
    std::vector<std::pair<int, int>> at;
  } steps;
  BlockCommands blocks{screen, keyboard, windows, prompts, state, steps};
  Screen::Page before{};
};

}  // namespace mosaikon::block_test
