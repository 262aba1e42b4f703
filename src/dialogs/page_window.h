#pragma once
#include <cstdint>
#include <string_view>

#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The full-screen pages of the dialogs: one frameless window over the whole screen, so that
// window rows and columns are screen rows and columns, and each text in its own colour.
class PageWindow {
 public:
  static constexpr uint16_t kDialogId = 1;

  PageWindow(Screen& screen, WindowLibrary& windows) : screen_(screen), windows_(windows) {}

  void Open();
  void Close() { windows_.CloseWindow(); }
  // The window's text colour is set before each text and stays with it.
  void PrintAt(uint8_t row, uint8_t col, uint16_t attr, std::string_view text);
  void PrintCentered(uint8_t row, uint16_t attr, std::string_view text);

 private:
  Screen& screen_;
  WindowLibrary& windows_;
};

}  // namespace mosaikon
