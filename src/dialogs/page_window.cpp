/*
 * Opens a frameless window as large as the screen and prints coloured text in it. The print calls
 * act on the library's window, so they belong between Open and Close.
 */
#include "dialogs/page_window.h"

namespace mosaikon {

namespace {
constexpr uint16_t kPageAttr = 15;
}

void PageWindow::Open() {
  windows_.OpenWindow(0, 0, screen_.Target().rows, screen_.Target().cols, kPageAttr, kPageAttr,
                      kNoFrame, kDialogId);
}

void PageWindow::PrintAt(uint8_t row, uint8_t col, uint16_t attr, std::string_view text) {
  windows_.SetWindowTextAttr(attr);
  windows_.WindowPrintAt(row, col, text);
}

void PageWindow::PrintCentered(uint8_t row, uint16_t attr, std::string_view text) {
  windows_.SetWindowTextAttr(attr);
  windows_.WindowPrintCentered(row, text);
}

}  // namespace mosaikon
