#pragma once
#include <string>

#include "files/ansi_interpreter.h"
#include "files/avatar_interpreter.h"
#include "files/prompter.h"
#include "files/screen_image.h"
#include "files/screen_writers.h"
#include "files/terminal_state.h"
#include "files/text_cursor.h"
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

  ScreenFiles(Screen& screen, TerminalState& terminal, Prompter& prompts, TextCursor& cursor,
              WindowLibrary& windows, Heap& heap, ScreenImages& images)
      : screen_(screen),
        terminal_(terminal),
        prompts_(prompts),
        cursor_(cursor),
        windows_(windows),
        images_(images),
        ansi_(screen, terminal),
        avatar_(screen, terminal, ansi_),
        writers_(screen, heap, images) {}

  // Alt-L, or Alt-V with view set. 1 when a file was opened and shown.
  int LoadScreenFile(bool view);
  // The view notice on the status row, then one key.
  void ViewPause();
  // Alt-S. Always 0.
  int SaveScreenFile();
  // To start the file with a clear-screen code.
  bool AskClearCode();
  // To write the attribute bytes of the array as well.
  bool AskSaveColors();
  // The array writer, after the colour question.
  int WriteArrayFile(const std::string& name);

  // A save that failed, or kept less of the old file than it should, says so on the status
  // row until the next key.
  void ReportSave(const std::string& name, const SaveOutcome& outcome);

  AnsiInterpreter& Ansi() { return ansi_; }
  AvatarInterpreter& Avatar() { return avatar_; }
  ScreenWriters& Writers() { return writers_; }

 private:
  Screen& screen_;
  TerminalState& terminal_;
  Prompter& prompts_;
  TextCursor& cursor_;
  WindowLibrary& windows_;
  ScreenImages& images_;
  AnsiInterpreter ansi_;
  AvatarInterpreter avatar_;
  ScreenWriters writers_;
};

}  // namespace mosaikon
