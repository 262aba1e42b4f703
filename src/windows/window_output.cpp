#include "windows/window_library.h"

// Output and cursor relative to the current window's interior.

namespace mosaikon {

void WindowLibrary::WindowPrintAt(uint8_t row, uint8_t col, std::string_view text) {
  screen_.PutText(current_.innerTop + row - 1, current_.innerLeft + col - 1, current_.textAttr,
                  text);
}

void WindowLibrary::WindowPrintCentered(uint8_t row, std::string_view text) {
  screen_.PutTextCentered(current_.innerTop + row - 1, current_.innerLeft, current_.innerRight,
                          current_.textAttr, text);
}

void WindowLibrary::WindowGoto(uint8_t row, uint8_t col) {
  screen_.SetOutputPos(current_.innerTop + row - 1, current_.innerLeft + col - 1);
}

int16_t WindowLibrary::WindowOutputRow() const {
  return static_cast<int16_t>(screen_.OutputRow() - current_.innerTop + 1);
}

int16_t WindowLibrary::WindowOutputCol() const {
  return static_cast<int16_t>(screen_.OutputCol() - current_.innerLeft + 1);
}

void WindowLibrary::WindowSetCursor(uint8_t row, uint8_t col) {
  current_.cursorRow = row;
  current_.cursorCol = col;
  PlaceWindowCursor();
}

}  // namespace mosaikon
