#pragma once
#include "dialogs/page_window.h"
#include "files/prompter.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The one-page command list; any key closes it and the picture comes back untouched.
class QuickReferencePage {
 public:
  QuickReferencePage(Screen& screen, WindowLibrary& windows, Prompter& prompts)
      : screen_(screen), page_(screen, windows), prompts_(prompts) {}

  void QuickReference();

 private:
  Screen& screen_;
  PageWindow page_;
  Prompter& prompts_;
};

}  // namespace mosaikon
