#pragma once
#include "dialogs/dos_shell.h"
#include "dialogs/prompt_row.h"
#include "editor/text_editing.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The quit box of Alt-X: leave the program, go back to the picture, or visit the shell.
class QuitMenu {
 public:
  QuitMenu(Screen& screen, WindowLibrary& windows, PromptRow& prompts, TextEditing& text,
           ShellVisit& shell)
      : screen_(screen), windows_(windows), prompts_(prompts), text_(text), shell_(shell) {}

  // 1 when the user goes back to editing; after Yes it throws ProgramExit with status 1.
  int QuitDialog();

 private:
  [[noreturn]] void EndProgram();

  Screen& screen_;
  WindowLibrary& windows_;
  PromptRow& prompts_;
  TextEditing& text_;
  ShellVisit& shell_;
};

}  // namespace mosaikon
