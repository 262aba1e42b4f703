#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/screen.h"
#include "windows/heap.h"
#include "windows/window_record.h"

namespace mosaikon {

// A stack of up to nine pop-up windows over the screen; each keeps what it covers and puts
// it back when it closes. Failures end the program through WindowFatalError.
class WindowLibrary {
 public:
  static constexpr int kSlots = 9;

  WindowLibrary(Screen& screen, Heap& heap);

  void InitWindows(uint16_t defaultTextAttr, bool clearScreen, bool keepCursorShape);
  void SetWindowFlags(uint16_t options);
  void OpenWindow(uint8_t row, uint8_t col, uint8_t height, uint8_t width, uint16_t textAttr,
                  uint16_t frameAttr, uint16_t frameStyle, uint16_t id);
  void CloseWindow();
  // Closes every window on the screen, so that only what lies under them is left.
  void CloseAllWindows();

  // Window-relative output and cursor of the current window.
  void WindowPrintAt(uint8_t row, uint8_t col, std::string_view text);
  void WindowPrintCentered(uint8_t row, std::string_view text);
  void WindowGoto(uint8_t row, uint8_t col);
  int16_t WindowOutputRow() const;
  int16_t WindowOutputCol() const;
  void WindowSetCursor(uint8_t row, uint8_t col);

  void HideWindow();
  void ShowWindow(uint16_t id);
  void MoveWindow(int16_t dRow, int16_t dCol);
  void BringWindowToFront(uint16_t id);
  uint16_t FindWindowById(uint16_t id) const;

  // Reports code in a box and ends the program with exit status 1 (throws ProgramExit).
  [[noreturn]] void WindowFatalError(uint16_t code);
  uint32_t LargestHeapBlock();
  void CheckHeap(uint32_t bytes);

  // The colour later writes in the current window use (WindowPrintAt, its fills).
  void SetWindowTextAttr(uint16_t attr) { current_.textAttr = attr; }
  WindowRecord& CurrentWindow() { return current_; }
  const WindowRecord& CurrentWindow() const { return current_; }
  const std::array<WindowRecord, kSlots>& Table() const { return table_; }
  int16_t TopIndex() const { return topIndex_; }
  int16_t HiddenFloor() const { return hiddenFloor_; }
  int16_t CurrentIndex() const { return currentIndex_; }
  int16_t CursorOwner() const { return cursorOwner_; }
  uint16_t OpenOptions() const { return openOptions_; }
  uint16_t DefaultCursorShape() const { return defaultCursorShape_; }
  struct Desk {
    uint8_t left = 0, right = 0, top = 0, bottom = 0;
  };
  const Desk& DeskArea() const { return desk_; }
  void SetOpenOptions(uint16_t options) { openOptions_ = options; }

 private:
  // Internal steps shared by the operations.
  void SetWindowGeometry(uint8_t row, uint8_t col);
  void MakeWindowCurrent(int index);
  void StoreWindowRecord(int index);
  void SaveWindowState();
  void ActivateWindow();
  void PlaceWindowCursor();
  void ReloadTopWindow();
  void DrawWindowFrame(uint8_t row, uint8_t col, uint8_t height, uint8_t width, bool clear);
  void TakeCursorIntoRecord();
  void ShowHiddenWindow(int index);
  // Re-aims a hidden window's target at its own image, wherever the record now lives.
  static void PointAtOwnBuffer(WindowRecord& rec);
  // Heap-accounted cell buffers for save-unders and work areas.
  std::vector<ScreenCell> TakeBuffer(size_t cells, uint32_t bytes);
  void GiveBack(std::vector<ScreenCell>& buffer, uint32_t bytes);

  Screen& screen_;
  Heap& heap_;
  std::array<WindowRecord, kSlots> table_{};
  WindowRecord current_;
  int16_t topIndex_ = 0;
  int16_t hiddenFloor_ = kSlots;
  int16_t currentIndex_ = 0;
  int16_t cursorOwner_ = 0;
  uint16_t openOptions_ = 0;
  uint16_t defaultCursorShape_ = 0;
  Desk desk_;
};

}  // namespace mosaikon
