#include "windows/window_library.h"

#include "windows/fatal_error.h"

namespace mosaikon {

namespace {

uint8_t U8(int v) {
  return static_cast<uint8_t>(v);
}

}  // namespace

WindowLibrary::WindowLibrary(Screen& screen, Heap& heap) : screen_(screen), heap_(heap) {}

std::vector<ScreenCell> WindowLibrary::TakeBuffer(size_t cells, uint32_t bytes) {
  if (!heap_.Allocate(bytes)) WindowFatalError(kErrorHeap);
  return std::vector<ScreenCell>(cells);
}

void WindowLibrary::GiveBack(std::vector<ScreenCell>& buffer, uint32_t bytes) {
  heap_.Free(bytes);
  buffer = {};
}

void WindowLibrary::InitWindows(uint16_t defaultTextAttr, bool clearScreen, bool keepCursorShape) {
  topIndex_ = 0;
  currentIndex_ = 0;
  hiddenFloor_ = kSlots;
  cursorOwner_ = 0;
  for (WindowRecord& rec : table_) {
    if (!rec.saveBuffer.empty()) heap_.Free(rec.saveSize);  // a second start-up forgets all
  }
  table_ = {};

  screen_.VideoInit();
  VideoState& video = screen_.Video();
  OutputTarget& target = screen_.Target();

  if (!keepCursorShape) {
    screen_.SetCursorShape(video.startupCursorShape);
    if (static_cast<int16_t>(screen_.GetCursorShape()) >
        static_cast<int16_t>(video.underlineShape)) {
      screen_.SetCursorShape(video.underlineShape);
    }
  }

  current_ = WindowRecord{};
  current_.height = target.rows;
  current_.width = target.cols;
  current_.textAttr = defaultTextAttr;
  current_.frameAttr = defaultTextAttr;
  current_.frameStyle = kNoFrame;
  current_.id = 0;
  current_.flags = kKindOnScreen | kPermanent;
  current_.cursorShape = screen_.GetCursorShape();
  defaultCursorShape_ = current_.cursorShape;
  openOptions_ = 0;
  current_.saveSize = 0;
  SetWindowGeometry(1, 1);

  desk_ = Desk{current_.innerLeft, current_.innerRight, current_.innerTop, current_.innerBottom};

  screen_.SetWritePage(0);
  if (clearScreen) {
    screen_.FillRect(current_.innerTop, current_.innerLeft, current_.innerHeight,
                     current_.innerWidth, current_.textAttr, ' ');
    screen_.SetOutputPos(current_.innerTop, current_.innerLeft);
    screen_.SetCursor(current_.innerTop, current_.innerLeft);
    current_.cursorRow = 1;
    current_.cursorCol = 1;
  } else {
    screen_.SetOutputPos(1, 1);
    current_.cursorRow = U8(screen_.CursorRow());
    current_.cursorCol = U8(screen_.CursorCol());
  }

  current_.target = screen_.Target();
  StoreWindowRecord(0);
  ActivateWindow();
}

void WindowLibrary::SetWindowFlags(uint16_t options) {
  openOptions_ = options;
}

void WindowLibrary::OpenWindow(uint8_t row, uint8_t col, uint8_t height, uint8_t width,
                               uint16_t textAttr, uint16_t frameAttr, uint16_t frameStyle,
                               uint16_t id) {
  if (topIndex_ == hiddenFloor_ - 1) WindowFatalError(kErrorTooManyWindows);
  SaveWindowState();

  uint16_t flags =
      static_cast<uint16_t>((current_.flags & kWindowKindMask) | (openOptions_ & 0x8FFF));
  bool sub = !current_.OnScreen() || (flags & kSubWindow) != 0;
  if (sub) {
    flags = static_cast<uint16_t>((flags | kSubWindow) & ~(kPermanent | kOwnBuffer | 0x0040));
  }
  uint16_t saveSize = static_cast<uint16_t>(height * width * 2);

  int availRows = sub ? current_.innerHeight : screen_.Target().rows;
  int availCols = sub ? current_.innerWidth : screen_.Target().cols;
  if (row == 0) row = U8((availRows - height) / 2 + 1);
  if (col == 0) col = U8((availCols - width) / 2 + 1);

  if (!sub) CheckHeap(saveSize);

  uint16_t windowId = id;
  if (sub) {
    row = U8(row + current_.innerTop - 1);
    col = U8(col + current_.innerLeft - 1);
    windowId = current_.id;
  } else {
    ++topIndex_;
    currentIndex_ = topIndex_;
  }

  WindowRecord rec;
  rec.saveLeft = col;
  rec.saveWidth = width;
  rec.saveHeight = height;
  rec.saveSize = saveSize;
  rec.textAttr = textAttr;
  rec.frameAttr = frameAttr;
  rec.frameStyle = frameStyle;
  rec.id = windowId;
  rec.cursorShape = defaultCursorShape_;
  rec.height = height;
  rec.width = width;
  rec.flags = flags;
  current_ = std::move(rec);
  SetWindowGeometry(row, col);

  screen_.SetOutputPos(current_.innerTop, current_.innerLeft);
  current_.target = screen_.Target();
  current_.cursorRow = 1;
  current_.cursorCol = 1;

  if (!sub) {
    if (!heap_.Allocate(saveSize)) WindowFatalError(kErrorTooManyWindows);
    current_.saveBuffer.assign(static_cast<size_t>(height) * width, ScreenCell{});
    screen_.SaveRect(current_.top, current_.saveLeft, current_.saveHeight, current_.saveWidth,
                     current_.saveBuffer);
  }

  DrawWindowFrame(current_.top, current_.left, current_.height, current_.width, true);
  if (!sub) StoreWindowRecord(topIndex_);
  ActivateWindow();
}

void WindowLibrary::CloseWindow() {
  if ((current_.flags & kSubWindow) != 0) {
    MakeWindowCurrent(topIndex_);
    ActivateWindow();
    return;
  }
  if (topIndex_ == 0) WindowFatalError(kErrorNoWindowToRemove);

  screen_.RestoreRect(current_.top, current_.saveLeft, current_.saveHeight, current_.saveWidth,
                      current_.saveBuffer);
  GiveBack(current_.saveBuffer, current_.saveSize);
  table_[static_cast<size_t>(topIndex_)] = WindowRecord{};

  --topIndex_;
  MakeWindowCurrent(topIndex_);
  ActivateWindow();
}

void WindowLibrary::CloseAllWindows() {
  // A sub-window's close only goes back to its window, which the next turn closes.
  while (topIndex_ > 0) CloseWindow();
}

void WindowLibrary::SetWindowGeometry(uint8_t row, uint8_t col) {
  WindowRecord& w = current_;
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

void WindowLibrary::PointAtOwnBuffer(WindowRecord& rec) {
  // A hidden window writes into its own image; the pointer follows the copy in use.
  if ((rec.flags & kOwnBuffer) == 0) return;
  rec.target.base = rec.saveBuffer.empty() ? nullptr : rec.saveBuffer.data();
  rec.target.rows = rec.height;
  rec.target.cols = rec.width;
  rec.target.size = rec.saveSize;
}

void WindowLibrary::MakeWindowCurrent(int index) {
  current_ = table_.at(static_cast<size_t>(index));
  currentIndex_ = static_cast<int16_t>(index);
  PointAtOwnBuffer(current_);
  screen_.Target() = current_.target;
}

void WindowLibrary::StoreWindowRecord(int index) {
  WindowRecord& slot = table_.at(static_cast<size_t>(index));
  slot = current_;
  PointAtOwnBuffer(slot);
}

void WindowLibrary::TakeCursorIntoRecord() {
  if (current_.OnScreen() && cursorOwner_ == currentIndex_) {
    current_.cursorRow = U8(screen_.CursorRow() - current_.innerTop + 1);
    current_.cursorCol = U8(screen_.CursorCol() - current_.innerLeft + 1);
    current_.cursorShape = screen_.GetCursorShape();
  }
}

void WindowLibrary::SaveWindowState() {
  if ((current_.flags & kSubWindow) != 0) return;
  TakeCursorIntoRecord();
  current_.target.outputPos = screen_.Target().outputPos;
  StoreWindowRecord(currentIndex_);
}

void WindowLibrary::ActivateWindow() {
  if (!current_.OnScreen()) return;
  cursorOwner_ = currentIndex_;
  screen_.Target().outputPos = current_.target.outputPos;
  if (screen_.ActivePage() == screen_.Video().page) screen_.SetCursorShape(current_.cursorShape);
  PlaceWindowCursor();
}

void WindowLibrary::PlaceWindowCursor() {
  if (!current_.OnScreen()) return;
  screen_.SetCursor(current_.innerTop + current_.cursorRow - 1,
                    current_.innerLeft + current_.cursorCol - 1);
}

void WindowLibrary::ReloadTopWindow() {
  SaveWindowState();
  MakeWindowCurrent(topIndex_);
}

void WindowLibrary::CheckHeap(uint32_t bytes) {
  if (!heap_.Allocate(bytes)) WindowFatalError(kErrorHeap);
  heap_.Free(bytes);
}

}  // namespace mosaikon
