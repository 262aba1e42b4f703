#pragma once
#include <optional>
#include <string>

#include "draw/draw_mode.h"
#include "files/prompter.h"
#include "picture/picture_view.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/char_sets.h"
#include "state/editor_state.h"

namespace mosaikon {

// Alt-P: a flood fill at a cell, with the character, the drawing colour or both, over the
// cells 4-connected to it that share its character and colour, its colour or its character.
class PaintFill {
 public:
  PaintFill(Screen& screen, PictureView& view, DrawMode& draw, Keyboard& keyboard,
            Prompter& prompts, const EditorState& state, const CharSetTable& sets)
      : screen_(screen),
        view_(view),
        draw_(draw),
        keyboard_(keyboard),
        prompts_(prompts),
        state_(state),
        sets_(sets) {}

  // Asks on the status row and fills from screen row, col over the whole picture (with the
  // half-block brush, the pixels of the screen); the notice to show, nothing after ESC.
  std::optional<std::string> PaintFillCommand(int row, int col);

 private:
  std::optional<std::string> PixelFill(int row, int col);

  Screen& screen_;
  PictureView& view_;
  DrawMode& draw_;
  Keyboard& keyboard_;
  Prompter& prompts_;
  const EditorState& state_;
  const CharSetTable& sets_;
};

}  // namespace mosaikon
