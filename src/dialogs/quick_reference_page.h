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
  QuickReferencePage(Screen& screen, WindowLibrary& windows, Prompter& prompts)
      : screen_(screen), page_(screen, windows), prompts_(prompts) {}

  // reading: the reading in force, named at the foot of the page.
  void QuickReference(const AnsiReading& reading = kMosaikonReading);

 private:
  Screen& screen_;
  PageWindow page_;
  Prompter& prompts_;
};

}  // namespace mosaikon
