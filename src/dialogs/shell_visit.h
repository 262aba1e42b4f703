#pragma once
#include <string>

#include "dialogs/shell_runner.h"
#include "files/screen_image.h"
#include "files/text_cursor.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// A visit to the command interpreter: the picture is parked in a screen image file while
// the shell has the screen, and comes back with the cursor and working directory after.
class ShellVisit {
 public:
  static constexpr const char* kParkFile = "mk_d0220.$$$";

  ShellVisit(Screen& screen, WindowLibrary& windows, TextCursor& cursor, ScreenImages& images,
             ShellRunner& runner)
      : screen_(screen), windows_(windows), cursor_(cursor), images_(images), runner_(runner) {}

  void DosShell();

  // COMSPEC if set, else SHELL, else /bin/sh.
  static std::string ShellProgram();

 private:
  Screen& screen_;
  WindowLibrary& windows_;
  TextCursor& cursor_;
  ScreenImages& images_;
  ShellRunner& runner_;
};

}  // namespace mosaikon
