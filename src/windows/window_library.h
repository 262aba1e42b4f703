#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "screen/screen.h"
#include "windows/heap.h"
#include "windows/window_arranger.h"
#include "windows/window_buffers.h"
#include "windows/window_output.h"
#include "windows/window_record.h"
#include "windows/window_stack.h"

namespace mosaikon {

// A stack of up to nine pop-up windows over the screen; each keeps what it covers and puts
// it back when it closes. Failures end the program through WindowFatalError. The library
// opens and closes windows; its parts keep the records (WindowStack), write in the current
// window (WindowOutput), arrange the windows (WindowArranger) and count their buffers
// against the heap (WindowBuffers).
class WindowLibrary {
 public:
  static constexpr int kSlots = WindowStack::kSlots;
  using Desk = WindowStack::Desk;

  WindowLibrary(Screen& screen, Heap& heap);
  // Its parts refer to one another, and the heap's report to the library.
  WindowLibrary(const WindowLibrary&) = delete;
  WindowLibrary& operator=(const WindowLibrary&) = delete;

  void InitWindows(uint16_t defaultTextAttr, bool clearScreen, bool keepCursorShape);
  void SetWindowFlags(uint16_t options);
  void OpenWindow(uint8_t row, uint8_t col, uint8_t height, uint8_t width, uint16_t textAttr,
                  uint16_t frameAttr, uint16_t frameStyle, uint16_t id);
  void CloseWindow();
  // Closes every window on the screen, so that only what lies under them is left.
  void CloseAllWindows();

  // Window-relative output and cursor of the current window.
  void WindowPrintAt(uint8_t row, uint8_t col, std::string_view text) {
    output_.WindowPrintAt(row, col, text);
  }
  void WindowPrintCentered(uint8_t row, std::string_view text) {
    output_.WindowPrintCentered(row, text);
  }
  void WindowGoto(uint8_t row, uint8_t col) { output_.WindowGoto(row, col); }
  int16_t WindowOutputRow() const { return output_.WindowOutputRow(); }
  int16_t WindowOutputCol() const { return output_.WindowOutputCol(); }
  void WindowSetCursor(uint8_t row, uint8_t col) { output_.WindowSetCursor(row, col); }

  void HideWindow() { arranger_.HideWindow(); }
  void ShowWindow(uint16_t id) { arranger_.ShowWindow(id); }
  void MoveWindow(int16_t dRow, int16_t dCol) { arranger_.MoveWindow(dRow, dCol); }
  void BringWindowToFront(uint16_t id) { arranger_.BringWindowToFront(id); }
  uint16_t FindWindowById(uint16_t id) const { return stack_.FindWindowById(id); }

  // Reports code in a box and ends the program with exit status 1 (throws ProgramExit).
  [[noreturn]] void WindowFatalError(uint16_t code);
  uint32_t LargestHeapBlock() { return buffers_.LargestHeapBlock(); }

  // The colour later writes in the current window use (WindowPrintAt, its fills).
  void SetWindowTextAttr(uint16_t attr) { output_.SetWindowTextAttr(attr); }
  const WindowRecord& CurrentWindow() const { return stack_.CurrentWindow(); }
  const std::array<WindowRecord, kSlots>& Table() const { return stack_.Table(); }
  int16_t TopIndex() const { return stack_.TopIndex(); }
  int16_t HiddenFloor() const { return stack_.HiddenFloor(); }
  int16_t CurrentIndex() const { return stack_.CurrentIndex(); }
  uint16_t OpenOptions() const { return openOptions_; }
  uint16_t DefaultCursorShape() const { return defaultCursorShape_; }
  const Desk& DeskArea() const { return stack_.DeskArea(); }
  void SetOpenOptions(uint16_t options) { openOptions_ = options; }

 private:
  Screen& screen_;
  Heap& heap_;
  WindowStack stack_;
  WindowBuffers buffers_;
  WindowOutput output_;
  WindowArranger arranger_;
  uint16_t openOptions_ = 0;
  uint16_t defaultCursorShape_ = 0;
};

}  // namespace mosaikon
