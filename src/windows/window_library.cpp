/*
 * Starts the window system and opens and closes windows as a stack over the screen. InitWindows
 * must run first: it makes window 0, the whole screen, and the desk that limits later moves.
 * OpenWindow saves the state of the current window, builds a new record in its place and keeps the
 * covered cells; CloseWindow puts those cells back and reloads the window below. Sub-windows live
 * only in the current record, with no slot and no buffer of their own.
 */
#include "windows/window_library.h"

#include "windows/fatal_error.h"

namespace mosaikon {

// stack_ and buffers_ are declared before the output and arranger parts, and so exist when these
// take references to them.
WindowLibrary::WindowLibrary(Screen& screen, Heap& heap)
    : screen_(screen),
      heap_(heap),
      stack_(screen),
      buffers_(heap, [this](uint16_t code) { WindowFatalError(code); }),
      output_(screen, stack_),
      arranger_(screen, heap, stack_, buffers_) {}

void WindowLibrary::InitWindows(uint16_t defaultTextAttr, bool clearScreen, bool keepCursorShape) {
  for (const WindowRecord& rec : stack_.Table()) {
    if (!rec.saveBuffer.empty()) heap_.Free(rec.saveSize);  // a second start-up forgets all
  }
  stack_.Clear();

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

  WindowRecord& current = stack_.CurrentWindow();
  current = WindowRecord{};
  current.height = target.rows;
  current.width = target.cols;
  current.textAttr = defaultTextAttr;
  current.frameAttr = defaultTextAttr;
  current.frameStyle = kNoFrame;
  current.id = 0;
  current.flags = kKindOnScreen | kPermanent;
  current.cursorShape = screen_.GetCursorShape();
  defaultCursorShape_ = current.cursorShape;
  openOptions_ = 0;
  current.saveSize = 0;
  stack_.SetWindowGeometry(1, 1);

  stack_.SetDeskArea(
      Desk{current.innerLeft, current.innerRight, current.innerTop, current.innerBottom});

  screen_.SetWritePage(0);
  if (clearScreen) {
    screen_.FillRect(current.innerTop, current.innerLeft, current.innerHeight, current.innerWidth,
                     current.textAttr, ' ');
    screen_.SetOutputPos(current.innerTop, current.innerLeft);
    screen_.SetCursor(current.innerTop, current.innerLeft);
    current.cursorRow = 1;
    current.cursorCol = 1;
  } else {
    screen_.SetOutputPos(1, 1);
    current.cursorRow = U8(screen_.CursorRow());
    current.cursorCol = U8(screen_.CursorCol());
  }

  current.target = screen_.Target();
  // ShowHiddenWindow later takes the screen's target from slot 0, so the record must be stored
  // with its target set.
  stack_.StoreWindowRecord(0);
  stack_.ActivateWindow();
}

// The options stay in force for later OpenWindow calls until they are set again or InitWindows
// clears them.
void WindowLibrary::SetWindowFlags(uint16_t options) {
  openOptions_ = options;
}

void WindowLibrary::OpenWindow(uint8_t row, uint8_t col, uint8_t height, uint8_t width,
                               uint16_t textAttr, uint16_t frameAttr, uint16_t frameStyle,
                               uint16_t id) {
  if (stack_.Full()) WindowFatalError(kErrorTooManyWindows);
  stack_.SaveWindowState();
  WindowRecord& current = stack_.CurrentWindow();

  // The kind bits come from the current window, the rest from the options; a window opened from a
  // hidden one therefore becomes a sub-window in its buffer.
  uint16_t flags =
      static_cast<uint16_t>((current.flags & kWindowKindMask) | (openOptions_ & 0x8FFF));
  bool sub = !current.OnScreen() || (flags & kSubWindow) != 0;
  if (sub) {
    flags = static_cast<uint16_t>((flags | kSubWindow) & ~(kPermanent | kOwnBuffer | 0x0040));
  }
  uint16_t saveSize = static_cast<uint16_t>(height * width * 2);

  int availRows = sub ? current.innerHeight : screen_.Target().rows;
  int availCols = sub ? current.innerWidth : screen_.Target().cols;
  // Row or column 0 asks for centring: 25 rows and height 10 give 15 / 2 + 1 = 8.
  if (row == 0) row = U8((availRows - height) / 2 + 1);
  if (col == 0) col = U8((availCols - width) / 2 + 1);

  if (!sub) buffers_.CheckHeap(saveSize);

  uint16_t windowId = id;
  if (sub) {
    // A sub-window's place is relative to the outer interior: row 2 with innerTop 6 is row 7.
    row = U8(row + current.innerTop - 1);
    col = U8(col + current.innerLeft - 1);
    windowId = current.id;
  } else {
    stack_.PushWindow();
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
  // Replaces the whole record, so whatever is needed of the old window has to be read before this.
  current = std::move(rec);
  stack_.SetWindowGeometry(row, col);

  screen_.SetOutputPos(current.innerTop, current.innerLeft);
  current.target = screen_.Target();
  current.cursorRow = 1;
  current.cursorCol = 1;

  if (!sub) {
    if (!heap_.Allocate(saveSize)) WindowFatalError(kErrorTooManyWindows);
    current.saveBuffer.assign(static_cast<size_t>(height) * width, ScreenCell{});
    // Has to come before the frame is drawn, or the frame itself would be kept as background.
    screen_.SaveRect(current.top, current.saveLeft, current.saveHeight, current.saveWidth,
                     current.saveBuffer);
  }

  output_.DrawWindowFrame(current.top, current.left, current.height, current.width, true);
  // Without this test a sub-window would overwrite the top window's slot, which CloseWindow
  // reloads.
  if (!sub) stack_.StoreWindowRecord(stack_.TopIndex());
  stack_.ActivateWindow();
}

void WindowLibrary::CloseWindow() {
  WindowRecord& current = stack_.CurrentWindow();
  // Closing a sub-window reloads the top window's record and leaves the cells on the screen as
  // they are.
  if ((current.flags & kSubWindow) != 0) {
    stack_.MakeWindowCurrent(stack_.TopIndex());
    stack_.ActivateWindow();
    return;
  }
  if (stack_.TopIndex() == 0) WindowFatalError(kErrorNoWindowToRemove);

  screen_.RestoreRect(current.top, current.saveLeft, current.saveHeight, current.saveWidth,
                      current.saveBuffer);
  buffers_.GiveBack(current.saveBuffer, current.saveSize);
  stack_.PopWindow();
  stack_.MakeWindowCurrent(stack_.TopIndex());
  stack_.ActivateWindow();
}

void WindowLibrary::CloseAllWindows() {
  // A sub-window's close only goes back to its window, which the next turn closes.
  while (stack_.TopIndex() > 0) CloseWindow();
}

}  // namespace mosaikon
