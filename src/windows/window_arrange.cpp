/*
 * Finds a window by id among the open slots from the top down, then among the hidden ones from
 * hiddenFloor_ up, and answers kSlots, which is no valid slot, for an unknown id.
 */
#include "windows/window_library.h"

namespace mosaikon {

void WindowLibrary::HideWindow() {}
void WindowLibrary::ShowWindow(uint16_t) {}
void WindowLibrary::ShowHiddenWindow(int) {}
void WindowLibrary::MoveWindow(int16_t, int16_t) {}
void WindowLibrary::BringWindowToFront(uint16_t) {}

uint16_t WindowLibrary::FindWindowById(uint16_t id) const {
  for (int i = topIndex_; i >= 0; --i) {
    if (table_[static_cast<size_t>(i)].id == id) return static_cast<uint16_t>(i);
  }
  for (int i = hiddenFloor_; i < kSlots; ++i) {
    if (table_[static_cast<size_t>(i)].id == id) return static_cast<uint16_t>(i);
  }
  return kSlots;
}

}  // namespace mosaikon
