/*
 * Hides, shows, moves and raises windows by trading cells between the screen and the save buffers,
 * so no window has to redraw its content. The buffer of a window on the screen holds what lies
 * under it, that of a hidden window its own image. An operation therefore copies one side out,
 * writes the other and stores the copy, working on the stack's current record. A finished
 * operation ends by activating whichever window is then current.
 */
#include "windows/window_arranger.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

namespace mosaikon {

namespace {

// Where two windows' save areas meet: 1-based starts within each area and the extent.
struct Overlap {
  int row1 = 0, row2 = 0, rows = 0;
  int col1 = 0, col2 = 0, cols = 0;
  bool Empty() const { return rows == 0 || cols == 0; }
};

// Takes two intervals by start and length. Start 5 with 10 cells and start 8 with 4 meet in 8 to
// 11: length is 12 - 8 = 4, start1 is 4 and start2 is 1. Intervals that do not meet give length 0,
// and their starts mean nothing.
void IntervalOverlap(int s1, int n1, int s2, int n2, int& start1, int& start2, int& length) {
  length = std::max(std::min(s1 + n1, s2 + n2) - std::max(s1, s2), 0);
  start1 = std::max(s2 - s1 + 1, 1);
  start2 = std::max(s1 - s2 + 1, 1);
}

Overlap OverlapOf(const WindowRecord& raised, const WindowRecord& other) {
  Overlap o;
  IntervalOverlap(raised.top, raised.saveHeight, other.top, other.saveHeight, o.row1, o.row2,
                  o.rows);
  IntervalOverlap(raised.saveLeft, raised.saveWidth, other.saveLeft, other.saveWidth, o.col1,
                  o.col2, o.cols);
  return o;
}

struct Run {
  size_t skip;
  size_t run;
};

// Bytes before the first one equal to value, and the length of the equal run from there.
Run FindRun(std::span<const uint8_t> bytes, uint8_t value) {
  // When value is absent, skip covers the whole span and run is 0, so a caller that adds both
  // moves on to the end.
  size_t skip = 0;
  while (skip < bytes.size() && bytes[skip] != value) ++skip;
  size_t end = skip;
  while (end < bytes.size() && bytes[end] == value) ++end;
  return Run{skip, end - skip};
}

void Exchange(std::vector<ScreenCell>& a, size_t atA, std::vector<ScreenCell>& b, size_t atB,
              size_t count) {
  for (size_t i = 0; i < count; ++i) std::swap(a.at(atA + i), b.at(atB + i));
}

void CopyCells(const std::vector<ScreenCell>& from, std::vector<ScreenCell>& to) {
  std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

}  // namespace

void WindowArranger::HideWindow() {
  // Saves the current state and loads the top slot, so the top window is the one hidden even when
  // a sub-window was current.
  stack_.ReloadTopWindow();
  if ((stack_.CurrentWindow().flags & kPermanent) != 0) return;

  WindowRecord& w = stack_.CurrentWindow();
  buffers_.CheckHeap(w.saveSize);
  std::vector<ScreenCell> image = buffers_.TakeBuffer(w.saveBuffer.size(), w.saveSize);
  screen_.SaveRect(w.top, w.left, w.height, w.width, image);
  screen_.RestoreRect(w.top, w.saveLeft, w.saveHeight, w.saveWidth, w.saveBuffer);
  CopyCells(image, w.saveBuffer);
  buffers_.GiveBack(image, w.saveSize);

  w.homeRow = w.top;
  w.homeCol = w.left;
  // The window's coordinates now count from the first cell of its own buffer; homeRow and homeCol
  // keep the screen place for showing it again.
  stack_.SetWindowGeometry(1, 1);
  w.flags = static_cast<uint16_t>((w.flags & 0x8FFF) | kKindHidden | kOwnBuffer);
  WindowStack::PointAtOwnBuffer(w);

  stack_.HideTopWindow();
  stack_.ActivateWindow();
}

void WindowArranger::ShowWindow(uint16_t id) {
  ShowHiddenWindow(stack_.FindWindowById(id));
}

void WindowArranger::ShowHiddenWindow(int index) {
  if (index >= WindowStack::kSlots || index <= stack_.TopIndex()) return;
  buffers_.CheckHeap(stack_.Table()[static_cast<size_t>(index)].saveSize);
  stack_.SaveWindowState();
  // The record must be in the current copy before UnhideToTop, which overwrites or empties its
  // slot.
  stack_.MakeWindowCurrent(index);

  stack_.UnhideToTop(index);

  WindowRecord& w = stack_.CurrentWindow();
  stack_.SetWindowGeometry(w.homeRow, w.homeCol);
  w.flags = static_cast<uint16_t>((w.flags & 0x8FDF) | kKindOnScreen);

  // Loading a hidden record aimed output at its own buffer. Slot 0 holds the screen's target,
  // needed before the cells under the window can be read.
  screen_.Target() = stack_.Table()[0].target;
  screen_.SetOutputPos(w.innerTop, w.innerLeft);
  w.target = screen_.Target();

  std::vector<ScreenCell> under = buffers_.TakeBuffer(w.saveBuffer.size(), w.saveSize);
  screen_.SaveRect(w.top, w.saveLeft, w.saveHeight, w.saveWidth, under);
  screen_.RestoreRect(w.top, w.left, w.height, w.width, w.saveBuffer);
  CopyCells(under, w.saveBuffer);
  buffers_.GiveBack(under, w.saveSize);

  stack_.StoreWindowRecord(stack_.TopIndex());
  stack_.ActivateWindow();
}

void WindowArranger::MoveWindow(int16_t dRow, int16_t dCol) {
  stack_.TakeCursorIntoRecord();
  WindowRecord& w = stack_.CurrentWindow();
  if ((w.flags & kPermanent) != 0) return;

  // Cuts the step so that the save area stays on the desk. With desk bottom 25, top 20 and
  // saveHeight 5, a step of 3 becomes 25 - 24 = 1.
  int dr = dRow, dc = dCol;
  if (dr > 0) {
    dr = std::min(dr, stack_.DeskArea().bottom - (w.top + w.saveHeight - 1));
  } else {
    dr = std::max(dr, stack_.DeskArea().top - w.top);
  }
  if (dc > 0) {
    dc = std::min(dc, stack_.DeskArea().right - (w.saveLeft + w.saveWidth - 1));
  } else {
    dc = std::max(dc, stack_.DeskArea().left - w.saveLeft);
  }
  if (dr == 0 && dc == 0) return;

  int oldTop = w.top, oldSaveLeft = w.saveLeft;
  stack_.SetWindowGeometry(U8(w.top + dr), U8(w.left + dc));
  w.saveLeft = U8(w.saveLeft + dc);

  // The union of the old and new places, worked on in memory and shown in one go.
  int uTop = std::min(oldTop, int{w.top});
  int uLeft = std::min(oldSaveLeft, int{w.saveLeft});
  // The union is the save area enlarged by the step. A 5 by 20 area at row 4, column 10 moved by 2
  // and -3 needs 7 by 23 cells from row 4, column 7; the old place is then (1, 4) in it and the
  // new one (3, 1).
  int uRows = std::abs(dr) + w.saveHeight;
  int uCols = std::abs(dc) + w.saveWidth;
  int oldRow = oldTop - uTop + 1, oldCol = oldSaveLeft - uLeft + 1;
  int newRow = w.top - uTop + 1, newCol = w.saveLeft - uLeft + 1;

  uint32_t unionBytes = static_cast<uint32_t>(uRows * uCols * 2);
  buffers_.CheckHeap(unionBytes);
  std::vector<ScreenCell> area =
      buffers_.TakeBuffer(static_cast<size_t>(uRows * uCols), unionBytes);
  screen_.SaveRect(uTop, uLeft, uRows, uCols, area);
  buffers_.CheckHeap(w.saveSize);
  std::vector<ScreenCell> image = buffers_.TakeBuffer(w.saveBuffer.size(), w.saveSize);

  OutputTarget onScreen = screen_.Target();
  // Points output at the work area, so the four rectangle calls below use its own coordinates,
  // counted from 1.
  screen_.Target() = OutputTarget{.base = area.data(),
                                  .size = static_cast<uint16_t>(unionBytes),
                                  .rows = U8(uRows),
                                  .cols = U8(uCols)};
  screen_.SaveRect(oldRow, oldCol, w.saveHeight, w.saveWidth, image);
  screen_.RestoreRect(oldRow, oldCol, w.saveHeight, w.saveWidth, w.saveBuffer);
  // The new background is read after the old one is restored; where the two places overlap, the
  // window would otherwise save its own cells as background.
  screen_.SaveRect(newRow, newCol, w.saveHeight, w.saveWidth, w.saveBuffer);
  screen_.RestoreRect(newRow, newCol, w.saveHeight, w.saveWidth, image);
  buffers_.GiveBack(image, w.saveSize);

  // The output position keeps its place in the window.
  onScreen.outputPos = OutputPosOf(onScreen.outputPos + dr * onScreen.cols + dc);
  w.target = onScreen;
  screen_.Target() = onScreen;

  screen_.RestoreRect(uTop, uLeft, uRows, uCols, area);
  buffers_.GiveBack(area, unionBytes);
  stack_.ActivateWindow();
}

void WindowArranger::BringWindowToFront(uint16_t id) {
  stack_.SaveWindowState();
  int index = stack_.FindWindowById(id);
  if (index >= WindowStack::kSlots) return;
  if (index > stack_.TopIndex()) {
    ShowHiddenWindow(index);
    return;
  }
  stack_.MakeWindowCurrent(index);
  if ((stack_.CurrentWindow().flags & kPermanent) != 0 || index == stack_.TopIndex()) {
    stack_.ActivateWindow();
    return;
  }

  WindowRecord& w = stack_.CurrentWindow();
  size_t cells = w.saveBuffer.size();
  buffers_.CheckHeap(w.saveSize);
  std::vector<ScreenCell> shown = buffers_.TakeBuffer(cells, w.saveSize);
  uint32_t mapBytes = w.saveSize / 2u;
  buffers_.CheckHeap(mapBytes);
  heap_.Allocate(mapBytes);
  std::vector<uint8_t> cover(cells, U8(index));

  screen_.SaveRect(w.top, w.saveLeft, w.saveHeight, w.saveWidth, shown);

  // Each cell of the cover map names the lowest window above that covers it.
  std::array<Overlap, WindowStack::kSlots> overlaps{};
  // Runs downward so that the lowest window writes last: its buffer is the one holding this
  // window's cell. With index 1 and windows 2 and 3 over the same cell, 3 is written first and 2
  // replaces it.
  for (int k = stack_.TopIndex(); k > index; --k) {
    Overlap& o = overlaps[static_cast<size_t>(k)];
    o = OverlapOf(w, stack_.Table()[static_cast<size_t>(k)]);
    if (o.Empty()) continue;
    for (int r = 0; r < o.rows; ++r) {
      size_t at = static_cast<size_t>((o.row1 - 1 + r) * w.saveWidth + (o.col1 - 1));
      std::fill_n(cover.begin() + static_cast<std::ptrdiff_t>(std::min(at, cells)),
                  std::min(static_cast<size_t>(o.cols), cells - std::min(at, cells)), U8(k));
    }
  }

  // Uncovered cells: the screen shows this window there, its buffer the background.
  std::span<const uint8_t> map(cover);
  for (size_t pos = 0; pos < map.size();) {
    Run run = FindRun(map.subspan(pos), U8(index));
    Exchange(shown, pos + run.skip, w.saveBuffer, pos + run.skip, run.run);
    pos += run.skip + run.run;
  }

  // Covered cells: the covering window saved this window's image there.
  for (int k = index + 1; k <= stack_.TopIndex(); ++k) {
    const Overlap& o = overlaps[static_cast<size_t>(k)];
    if (o.Empty()) continue;
    WindowRecord& above = stack_.Slot(k);
    for (int r = 0; r < o.rows; ++r) {
      size_t rowStart = static_cast<size_t>((o.row1 - 1 + r) * w.saveWidth + (o.col1 - 1));
      size_t aboveRow = static_cast<size_t>((o.row2 - 1 + r) * above.saveWidth + (o.col2 - 1));
      std::span<const uint8_t> span = map.subspan(rowStart, static_cast<size_t>(o.cols));
      for (size_t c = 0; c < span.size();) {
        Run run = FindRun(span.subspan(c), U8(k));
        // Afterwards the window's buffer holds its own image here, and the covering window's
        // buffer holds what lay under the raised window.
        Exchange(w.saveBuffer, rowStart + c + run.skip, above.saveBuffer, aboveRow + c + run.skip,
                 run.run);
        c += run.skip + run.run;
      }
    }
  }

  // By now the buffer is the full image and shown the complete new background: the old one where
  // uncovered, the covering windows' cells elsewhere.
  screen_.RestoreRect(w.top, w.saveLeft, w.saveHeight, w.saveWidth, w.saveBuffer);
  CopyCells(shown, w.saveBuffer);

  stack_.RaiseToTop(index);
  heap_.Free(mapBytes);
  buffers_.GiveBack(shown, w.saveSize);
  stack_.ActivateWindow();
}

}  // namespace mosaikon
