#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/keyboard.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// What a one-key answer means.
enum class AnswerRule {
  YesKeyOnly,   // Y/y yes, anything else no
  YesOrEnter,   // Y/y/Enter yes, anything else no
  StrictYesNo,  // Y/y/Enter yes, N/n no, anything else read again
  AnyButNo,     // N/n no, anything else yes
};

// Console character input and output over the key source and the cell store: the no-echo
// answer read, and the echo of line input at the hardware cursor.
class Console {
 public:
  Console(Screen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}
  // One character without echo; a key without a character gives 0, then its scan code.
  uint8_t ReadKeyChar();
  // Writes at the hardware cursor and moves it on; Backspace steps back. Colours stay.
  void WriteChar(uint8_t c);

 private:
  Screen& screen_;
  Keyboard& keyboard_;
  std::optional<uint8_t> pendingScan_;
};

// The status-row questions all commands share.
class PromptRow {
 public:
  PromptRow(Screen& screen, Keyboard& keyboard, WindowLibrary& windows, Console& console)
      : screen_(screen), keyboard_(keyboard), windows_(windows), console_(console) {}

  void StatusPrompt(std::string_view text);
  int AskYesNo(std::string_view text, int answerColumn, AnswerRule rule);
  uint8_t ReadKeyChar() { return console_.ReadKeyChar(); }
  // Reads at most maxLength characters at the output position; 1 on Enter, -1 on ESC
  // (with an empty text).
  int LineInput(std::string& buffer, int maxLength, char pad);
  // The three-item chooser of the quit box: 1 Yes, 2 No, 3 Shell, 5 ESC.
  int ChooseQuitItem();
  void HighlightQuitItem(int n);

 private:
  Screen& screen_;
  Keyboard& keyboard_;
  WindowLibrary& windows_;
  Console& console_;
};

}  // namespace mosaikon
