#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/page_window.h"
#include "files/prompter.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/editor_state.h"
#include "windows/window_library.h"

namespace mosaikon {

// A colour as the colour page takes it: foreground 0-31 (16-31 blinking), background 0-7.
struct PickedColour {
  int fore = 15;
  int back = 0;
  uint8_t Attr() const {
    return static_cast<uint8_t>((fore & 0x0F) | back << 4 | (fore > 15 ? 0x80 : 0));
  }
};

// What the drawing-colour page was answered with: a colour, or none, with what to tell the
// user when a number was out of range (an empty answer or ESC is a choice to leave: no notice).
struct ColourAnswer {
  std::optional<PickedColour> colour;
  std::optional<std::string> notice;
};

// The two full-screen colour pages: the drawing colour and the default clear colour. Nothing
// changes unless every answer is a valid number. A number out of range gives a notice to show,
// so that the user knows the keys that follow are not answers any more.
class ColourDialogs {
 public:
  // Clicks on the numbers come from keyboard (none: the numbers are not clickable).
  ColourDialogs(Screen& screen, WindowLibrary& windows, Prompter& prompts, EditorState& state,
                Keyboard* keyboard = nullptr)
      : screen_(screen),
        windows_(windows),
        page_(screen, windows),
        prompts_(prompts),
        state_(state),
        keyboard_(keyboard) {}

  std::optional<std::string> ColourDialog();
  // The drawing-colour page asking for a colour for another use, said in purpose under
  // the questions; the drawing colour stays. Nothing unless both answers are valid.
  std::optional<PickedColour> AskColour(std::string_view purpose) {
    return ReadColour(purpose).colour;
  }
  // Which answer the use has no need of: Enter on it empty takes 0 and goes on.
  enum class UnusedPart { None, Foreground, Background };
  // The same, with the notice for a number out of range.
  ColourAnswer ReadColour(std::string_view purpose, UnusedPart unused = UnusedPart::None);
  std::optional<std::string> ClearColourDialog();

 private:
  struct NumberRow {
    uint8_t row;
    uint8_t col;
    int first;
    int count;
  };
  void ShowBackgroundNumbers();
  // Reads a number at (row, col) of the page; false on an empty answer or ESC.
  // emptyIsZero: Enter on an empty answer gives 0 (ESC still leaves).
  bool AskNumber(uint8_t row, uint8_t col, int maxLength, int& number, bool emptyIsZero = false);
  // The same, with a click on one of count numbers first..first+count-1 shown on numberRow
  // from numberCol typing that number.
  bool AskNumber(uint8_t row, uint8_t col, int maxLength, int& number,
                 std::initializer_list<NumberRow> clickable, bool emptyIsZero = false);

  Screen& screen_;
  WindowLibrary& windows_;
  PageWindow page_;
  Prompter& prompts_;
  EditorState& state_;
  Keyboard* keyboard_;
};

}  // namespace mosaikon
