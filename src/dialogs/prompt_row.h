#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/console.h"
#include "dialogs/file_name_field.h"
#include "dialogs/quit_item_chooser.h"
#include "files/prompter.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The status-row questions all commands share.
class PromptRow : public Prompter, public QuitItemChooser {
 public:
  PromptRow(Screen& screen, Keyboard& keyboard, WindowLibrary& windows, Console& console)
      : screen_(screen),
        keyboard_(keyboard),
        windows_(windows),
        console_(console),
        nameField_(screen, keyboard, windows) {}

  void StatusPrompt(std::string_view text) override;
  bool AskYesNo(std::string_view text, int answerColumn, AnswerRule rule) override;
  // An extended key is one read of 0: its scan code goes with it, so that it cannot answer
  // the next question.
  uint8_t ReadKeyChar() override;
  KeyCode ReadKey() override;
  std::string AskFileName(std::string_view offered) override;
  bool LineInput(std::string& buffer, int maxLength, char pad) override;
  QuitChoice ChooseQuitItem() override;
  void HighlightQuitItem(int n);

 private:
  Screen& screen_;
  Keyboard& keyboard_;
  WindowLibrary& windows_;
  Console& console_;
  FileNameField nameField_;
};

}  // namespace mosaikon
