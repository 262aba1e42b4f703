/*
 * Turns 1-based places in the current window's interior into coordinates of the output target and
 * back, so callers need not know where the window stands.
 */
#include "windows/window_output.h"

// Output and cursor relative to the current window's interior.

namespace mosaikon {

void WindowOutput::WindowPrintAt(uint8_t row, uint8_t col, std::string_view text) {
  const WindowRecord& w = stack_.CurrentWindow();
  // With innerTop 6, row 1 lands on row 6, hence the - 1.
  screen_.PutText(w.innerTop + row - 1, w.innerLeft + col - 1, w.textAttr, text);
}

void WindowOutput::WindowPrintCentered(uint8_t row, std::string_view text) {
  const WindowRecord& w = stack_.CurrentWindow();
  screen_.PutTextCentered(w.innerTop + row - 1, w.innerLeft, w.innerRight, w.textAttr, text);
}

void WindowOutput::WindowGoto(uint8_t row, uint8_t col) {
  const WindowRecord& w = stack_.CurrentWindow();
  screen_.SetOutputPos(w.innerTop + row - 1, w.innerLeft + col - 1);
}

int16_t WindowOutput::WindowOutputRow() const {
  return static_cast<int16_t>(screen_.OutputRow() - stack_.CurrentWindow().innerTop + 1);
}

int16_t WindowOutput::WindowOutputCol() const {
  return static_cast<int16_t>(screen_.OutputCol() - stack_.CurrentWindow().innerLeft + 1);
}

void WindowOutput::WindowSetCursor(uint8_t row, uint8_t col) {
  WindowRecord& w = stack_.CurrentWindow();
  // Kept in the record as well, so that ActivateWindow can put the cursor back later; a hidden
  // window's cursor is recorded but not placed.
  w.cursorRow = row;
  w.cursorCol = col;
  stack_.PlaceWindowCursor();
}

}  // namespace mosaikon
