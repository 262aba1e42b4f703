/*
 * Keeps the window records in one table: open windows from slot 0 up to topIndex_, hidden ones
 * from hiddenFloor_ to the end, free slots between. The window in use is a separate copy,
 * current_. MakeWindowCurrent loads it, dropping what was there, and StoreWindowRecord writes it
 * back, so SaveWindowState has to come before a switch. ActivateWindow then gives the window its
 * output position and cursor.
 */
#include "windows/window_stack.h"

#include <utility>

namespace mosaikon {

uint16_t WindowStack::FindWindowById(uint16_t id) const {
  // From the top down, so of windows sharing an id the uppermost open one wins.
  for (int i = topIndex_; i >= 0; --i) {
    if (table_[static_cast<size_t>(i)].id == id) return static_cast<uint16_t>(i);
  }
  for (int i = hiddenFloor_; i < kSlots; ++i) {
    if (table_[static_cast<size_t>(i)].id == id) return static_cast<uint16_t>(i);
  }
  return kSlots;
}

void WindowStack::Clear() {
  topIndex_ = 0;
  currentIndex_ = 0;
  hiddenFloor_ = kSlots;
  cursorOwner_ = 0;
  table_ = {};
}

void WindowStack::ForgetAllButScreen() {
  topIndex_ = 0;
  hiddenFloor_ = kSlots;
  currentIndex_ = 0;
  current_ = table_[0];
  screen_.Target() = current_.target;
}

void WindowStack::PushWindow() {
  ++topIndex_;
  currentIndex_ = topIndex_;
}

void WindowStack::PopWindow() {
  table_[static_cast<size_t>(topIndex_)] = WindowRecord{};
  --topIndex_;
}

void WindowStack::HideTopWindow() {
  --hiddenFloor_;
  --topIndex_;
  StoreWindowRecord(hiddenFloor_);
  // With topIndex_ 8 and hiddenFloor_ 9 the record goes into slot 8, the slot it came from, which
  // must then not be cleared.
  if (topIndex_ + 1 != hiddenFloor_) table_[static_cast<size_t>(topIndex_ + 1)] = WindowRecord{};
  MakeWindowCurrent(topIndex_);
}

void WindowStack::UnhideToTop(int index) {
  // Closes the gap at index by moving the hidden records before it up one slot; the caller must
  // hold the shown record in current_ and store it afterwards.
  for (int i = index; i > hiddenFloor_; --i) {
    table_[static_cast<size_t>(i)] = std::move(table_[static_cast<size_t>(i - 1)]);
  }
  table_[static_cast<size_t>(hiddenFloor_)] = WindowRecord{};
  ++hiddenFloor_;
  ++topIndex_;
  currentIndex_ = topIndex_;
}

void WindowStack::RaiseToTop(int index) {
  for (int i = index; i < topIndex_; ++i) {
    table_[static_cast<size_t>(i)] = std::move(table_[static_cast<size_t>(i + 1)]);
  }
  StoreWindowRecord(topIndex_);
  currentIndex_ = topIndex_;
}

void WindowStack::SetWindowGeometry(uint8_t row, uint8_t col) {
  WindowRecord& w = current_;
  // A frame takes one cell on each side: top 5 and height 10 give bottom 14, innerTop 6 and
  // innerHeight 8.
  int frame = w.frameStyle == kNoFrame ? 0 : 1;
  w.top = row;
  w.left = col;
  w.bottom = U8(w.top + w.height - 1);
  w.right = U8(w.left + w.width - 1);
  w.innerTop = U8(w.top + frame);
  w.innerLeft = U8(w.left + frame);
  w.innerHeight = U8(w.height - 2 * frame);
  w.innerWidth = U8(w.width - 2 * frame);
  w.innerBottom = U8(w.bottom - frame);
  w.innerRight = U8(w.right - frame);
}

void WindowStack::PointAtOwnBuffer(WindowRecord& rec) {
  // A hidden window writes into its own image; the pointer follows the copy in use.
  if ((rec.flags & kOwnBuffer) == 0) return;
  // Copying a record copies its cells to new storage, so base has to be set again for the copy.
  rec.target.base = rec.saveBuffer.empty() ? nullptr : rec.saveBuffer.data();
  rec.target.rows = rec.height;
  rec.target.cols = rec.width;
  rec.target.size = rec.saveSize;
}

void WindowStack::MakeWindowCurrent(int index) {
  current_ = table_.at(static_cast<size_t>(index));
  currentIndex_ = static_cast<int16_t>(index);
  PointAtOwnBuffer(current_);
  screen_.Target() = current_.target;
}

void WindowStack::StoreWindowRecord(int index) {
  WindowRecord& slot = table_.at(static_cast<size_t>(index));
  slot = current_;
  PointAtOwnBuffer(slot);
}

void WindowStack::TakeCursorIntoRecord() {
  // The screen's cursor belongs to the window that was activated last; another window's record
  // must not take it.
  if (current_.OnScreen() && cursorOwner_ == currentIndex_) {
    current_.cursorRow = U8(screen_.CursorRow() - current_.innerTop + 1);
    current_.cursorCol = U8(screen_.CursorCol() - current_.innerLeft + 1);
    current_.cursorShape = screen_.GetCursorShape();
  }
}

void WindowStack::SaveWindowState() {
  // currentIndex_ still names the outer window's slot here, and a sub-window's record must not
  // replace it.
  if ((current_.flags & kSubWindow) != 0) return;
  TakeCursorIntoRecord();
  current_.target.outputPos = screen_.Target().outputPos;
  StoreWindowRecord(currentIndex_);
}

void WindowStack::ActivateWindow() {
  if (!current_.OnScreen()) return;
  cursorOwner_ = currentIndex_;
  screen_.Target().outputPos = current_.target.outputPos;
  if (screen_.ActivePage() == screen_.Video().page) screen_.SetCursorShape(current_.cursorShape);
  PlaceWindowCursor();
}

void WindowStack::PlaceWindowCursor() {
  if (!current_.OnScreen()) return;
  screen_.SetCursor(current_.innerTop + current_.cursorRow - 1,
                    current_.innerLeft + current_.cursorCol - 1);
}

void WindowStack::ReloadTopWindow() {
  SaveWindowState();
  MakeWindowCurrent(topIndex_);
}

}  // namespace mosaikon
