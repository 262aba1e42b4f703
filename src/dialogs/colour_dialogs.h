#pragma once
#include "dialogs/page_window.h"
#include "files/prompter.h"
#include "screen/screen.h"
#include "state/editor_state.h"
#include "windows/window_library.h"

namespace mosaikon {

// The two full-screen colour pages: the drawing colour and the default clear colour. Nothing
// changes unless every answer is a valid number.
class ColourDialogs {
 public:
  ColourDialogs(Screen& screen, WindowLibrary& windows, Prompter& prompts, EditorState& state)
      : screen_(screen),
        windows_(windows),
        page_(screen, windows),
        prompts_(prompts),
        state_(state) {}

  void ColourDialog();
  void ClearColourDialog();

 private:
  void ShowBackgroundNumbers();
  // Reads a number at (row, col) of the page; false on an empty answer or ESC.
  bool AskNumber(uint8_t row, uint8_t col, int maxLength, int& number);

  Screen& screen_;
  WindowLibrary& windows_;
  PageWindow page_;
  Prompter& prompts_;
  EditorState& state_;
};

}  // namespace mosaikon
