#pragma once
#include <string>

#include "dialogs/shell_runner.h"
#include "editor/text_editing.h"
#include "files/screen_image.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// A visit to the command interpreter: the picture is parked in a screen image file while
// the shell has the screen, and comes back with the cursor and working directory after.
class ShellVisit {
 public:
  static constexpr const char* kParkFile = "mk_d0220.$$$";

  ShellVisit(Screen& screen, WindowLibrary& windows, TextEditing& text, ScreenImages& images,
             ShellRunner& runner)
      : screen_(screen), windows_(windows), text_(text), images_(images), runner_(runner) {}

  void DosShell();

  // COMSPEC if set, else SHELL, else /bin/sh.
  static std::string ShellProgram();

 private:
  Screen& screen_;
  WindowLibrary& windows_;
  TextEditing& text_;
  ScreenImages& images_;
  ShellRunner& runner_;
};

}  // namespace mosaikon
