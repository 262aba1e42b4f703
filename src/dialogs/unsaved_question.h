#pragma once
#include <string_view>

#include "files/prompter.h"
#include "screen/screen.h"

namespace mosaikon {

// What is about to leave or replace the picture.
enum class PictureLeaving { Quit, Load, Reload };

// What the user wants done with changes that were never saved.
enum class UnsavedAnswer { SaveFirst, Anyway, Back };

// Asked on the status row before the picture is left or replaced while it has changes
// since it was started, loaded or saved. Only its letters and Esc answer it.
class UnsavedQuestion {
 public:
  UnsavedQuestion(Screen& screen, Prompter& prompts) : screen_(screen), prompts_(prompts) {}

  UnsavedAnswer Ask(PictureLeaving leaving);

 private:
  Screen& screen_;
  Prompter& prompts_;
};

}  // namespace mosaikon
