#pragma once
#include <optional>
#include <string>

#include "files/picture_view.h"
#include "files/prompter.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/char_sets.h"
#include "state/editor_state.h"

namespace mosaikon {

// Alt-P: a flood fill at a cell, with the character, the drawing colour or both, over the
// cells 4-connected to it that share its character and colour, its colour or its character.
class PaintFill {
 public:
  PaintFill(Screen& screen, PictureView& view, Keyboard& keyboard, Prompter& prompts,
            const EditorState& state, const CharSetTable& sets)
      : screen_(screen),
        view_(view),
        keyboard_(keyboard),
        prompts_(prompts),
        state_(state),
        sets_(sets) {}

  // Asks on the status row and fills from screen row, col over the whole picture; the
  // notice to show, nothing after ESC.
  std::optional<std::string> PaintFillCommand(int row, int col);

 private:
  Screen& screen_;
  PictureView& view_;
  Keyboard& keyboard_;
  Prompter& prompts_;
  const EditorState& state_;
  const CharSetTable& sets_;
};

}  // namespace mosaikon
