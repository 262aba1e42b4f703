#pragma once
#include "dialogs/page_window.h"
#include "files/ansi_reading.h"
#include "files/prompter.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The one-page command list; any key closes it and the picture comes back untouched.
class QuickReferencePage {
 public:
  QuickReferencePage(Screen& screen, WindowLibrary& windows, Prompter& prompts,
                     const AnsiReading& reading = kMosaikonReading)
      : screen_(screen), page_(screen, windows), prompts_(prompts), reading_(reading) {}

  void QuickReference();

 private:
  Screen& screen_;
  PageWindow page_;
  Prompter& prompts_;
  const AnsiReading& reading_;
};

}  // namespace mosaikon
