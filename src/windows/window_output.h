#pragma once
#include <cstdint>
#include <string_view>

#include "screen/screen.h"
#include "windows/window_stack.h"

namespace mosaikon {

// Output, cursor and frame of the current window, in rows and columns of its interior.
class WindowOutput {
 public:
  WindowOutput(Screen& screen, WindowStack& stack) : screen_(screen), stack_(stack) {}

  void WindowPrintAt(uint8_t row, uint8_t col, std::string_view text);
  void WindowPrintCentered(uint8_t row, std::string_view text);
  void WindowGoto(uint8_t row, uint8_t col);
  int16_t WindowOutputRow() const;
  int16_t WindowOutputCol() const;
  void WindowSetCursor(uint8_t row, uint8_t col);
  // The colour later writes in the current window use (WindowPrintAt, its fills).
  void SetWindowTextAttr(uint16_t attr) { stack_.CurrentWindow().textAttr = attr; }
  // The current window's frame at the given place, and with clear its blank interior.
  void DrawWindowFrame(uint8_t row, uint8_t col, uint8_t height, uint8_t width, bool clear);

 private:
  Screen& screen_;
  WindowStack& stack_;
};

}  // namespace mosaikon
