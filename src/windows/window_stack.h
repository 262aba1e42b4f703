#pragma once
#include <array>
#include <cstdint>

#include "screen/screen.h"
#include "windows/window_record.h"

namespace mosaikon {

// The window records: a table with the windows on the screen from slot 0 up to the top and
// the hidden ones from the hidden floor up to the last slot, and the current window's
// working copy. Its steps move records between the two and aim the screen's output at the
// current window.
class WindowStack {
 public:
  static constexpr int kSlots = 9;
  struct Desk {
    uint8_t left = 0, right = 0, top = 0, bottom = 0;
  };

  explicit WindowStack(Screen& screen) : screen_(screen) {}

  WindowRecord& CurrentWindow() { return current_; }
  const WindowRecord& CurrentWindow() const { return current_; }
  const std::array<WindowRecord, kSlots>& Table() const { return table_; }
  WindowRecord& Slot(int index) { return table_.at(static_cast<size_t>(index)); }
  int16_t TopIndex() const { return topIndex_; }
  int16_t HiddenFloor() const { return hiddenFloor_; }
  int16_t CurrentIndex() const { return currentIndex_; }
  int16_t CursorOwner() const { return cursorOwner_; }
  const Desk& DeskArea() const { return desk_; }
  void SetDeskArea(const Desk& desk) { desk_ = desk; }
  bool Full() const { return topIndex_ == hiddenFloor_ - 1; }
  uint16_t FindWindowById(uint16_t id) const;

  // Empties the table; the records' save-unders are dropped, their heap account is the
  // caller's.
  void Clear();
  // Forgets every window but window 0 and makes it current, hidden ones too.
  void ForgetAllButScreen();
  // A new window on top becomes the current one.
  void PushWindow();
  // The top slot empties and the one under it becomes the top.
  void PopWindow();
  // The current (top) window goes to the hidden part; the one under it becomes current.
  void HideTopWindow();
  // The hidden window at index, current already, moves up to be the top window.
  void UnhideToTop(int index);
  // The current window, at index on the screen, moves up to be the top window.
  void RaiseToTop(int index);

  // Steps shared by the library's operations.
  void SetWindowGeometry(uint8_t row, uint8_t col);
  void MakeWindowCurrent(int index);
  void StoreWindowRecord(int index);
  void SaveWindowState();
  void ActivateWindow();
  void PlaceWindowCursor();
  void ReloadTopWindow();
  void TakeCursorIntoRecord();
  // Re-aims a hidden window's target at its own image, wherever the record now lives.
  static void PointAtOwnBuffer(WindowRecord& rec);

 private:
  Screen& screen_;
  std::array<WindowRecord, kSlots> table_{};
  WindowRecord current_;
  int16_t topIndex_ = 0;
  int16_t hiddenFloor_ = kSlots;
  int16_t currentIndex_ = 0;
  int16_t cursorOwner_ = 0;
  Desk desk_;
};

}  // namespace mosaikon
