#include "windows/fatal_error.h"

#include <string>
#include <vector>

#include "screen/program_exit.h"
#include "windows/window_library.h"

namespace mosaikon {

void WindowLibrary::WindowFatalError(uint16_t code) {
  size_t index = code & 0xFF;
  std::string first(index < FatalErrorTexts.size() ? FatalErrorTexts[index] : "");
  std::string second;
  if (index == kErrorHeap) {
    std::string format(kHeapSpaceFormat);
    second = format.replace(format.find("%s"), 2, std::to_string(LargestHeapBlock()));
  }
  std::vector<std::string> lines{first, second, std::string(kProgramHalted)};

  // Forget every window and write straight to the screen, even if a move had the target
  // pointed at a work buffer. Hidden windows are forgotten too, so the box finds a slot.
  stack_.ForgetAllButScreen();

  screen_.SetWritePage(0);
  screen_.SetActivePage(0);
  openOptions_ = kSubWindow;
  OpenWindow(0, 0, 5, 42, 0x70, 0xF0, 2, 6);
  WindowPrintCentered(1, lines[0]);
  WindowPrintCentered(2, lines[1]);
  WindowPrintCentered(3, lines[2]);
  screen_.SetCursorShape(screen_.Video().startupCursorShape);
  throw ProgramExit(1, std::move(lines));
}

}  // namespace mosaikon
