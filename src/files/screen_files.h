#pragma once
#include <string>

#include "dialogs/prompt_row.h"
#include "editor/text_editing.h"
#include "files/ansi_interpreter.h"
#include "files/avatar_interpreter.h"
#include "files/screen_image.h"
#include "files/screen_writers.h"
#include "files/terminal_state.h"
#include "screen/screen.h"
#include "windows/heap.h"
#include "windows/window_library.h"

namespace mosaikon {

// The load, view and save commands. The interpreters' state is the TerminalState, so each
// load goes on from where the previous one left it.
class ScreenFiles {
 public:
  // Where a view parks the picture while it shows another.
  static constexpr const char* kViewFile = "temp$.$$$";

  ScreenFiles(Screen& screen, TerminalState& terminal, PromptRow& prompts, TextEditing& text,
              WindowLibrary& windows, Heap& heap, ScreenImages& images)
      : screen_(screen),
        terminal_(terminal),
        prompts_(prompts),
        text_(text),
        windows_(windows),
        images_(images),
        ansi_(screen, terminal),
        avatar_(screen, terminal, ansi_),
        writers_(screen, heap, images) {}

  // Alt-L with view 0, Alt-V with view 1. 1 when a file was opened and shown.
  int LoadScreenFile(int view);
  // The view notice on the status row, then one key.
  void ViewPause();
  // Alt-S. Always 0.
  int SaveScreenFile();
  // 1 to start the file with a clear-screen code.
  int AskClearCode();
  // 1 to write the attribute bytes of the array as well.
  int AskSaveColors();
  // The array writer, after the colour question.
  int WriteArrayFile(const std::string& name);

  AnsiInterpreter& Ansi() { return ansi_; }
  AvatarInterpreter& Avatar() { return avatar_; }
  ScreenWriters& Writers() { return writers_; }

 private:
  // Reads a file name on the status row; empty after ESC.
  std::string AskFileName();

  Screen& screen_;
  TerminalState& terminal_;
  PromptRow& prompts_;
  TextEditing& text_;
  WindowLibrary& windows_;
  ScreenImages& images_;
  AnsiInterpreter ansi_;
  AvatarInterpreter avatar_;
  ScreenWriters writers_;
};

}  // namespace mosaikon
