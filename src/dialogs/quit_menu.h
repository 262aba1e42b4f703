#pragma once
#include <functional>

#include "dialogs/quit_item_chooser.h"
#include "dialogs/shell_visit.h"
#include "files/text_cursor.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The quit box of Alt-X: leave the program, go back to the picture, or visit the shell.
class QuitMenu {
 public:
  QuitMenu(Screen& screen, WindowLibrary& windows, QuitItemChooser& chooser, TextCursor& cursor,
           ShellVisit& shell)
      : screen_(screen), windows_(windows), chooser_(chooser), cursor_(cursor), shell_(shell) {}

  // Returns when the user goes back to editing; after Yes it throws ProgramExit with status
  // 1, unless mayEnd (asked after Yes, the box closed) says the program must not end yet.
  void QuitDialog(const std::function<bool()>& mayEnd = {});

 private:
  [[noreturn]] void EndProgram();

  Screen& screen_;
  WindowLibrary& windows_;
  QuitItemChooser& chooser_;
  TextCursor& cursor_;
  ShellVisit& shell_;
};

}  // namespace mosaikon
