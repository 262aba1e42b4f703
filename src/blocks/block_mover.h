#pragma once
#include <cstdint>

#include "blocks/block_buffer.h"
#include "files/prompter.h"
#include "picture/block.h"
#include "picture/picture_view.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/editor_state.h"
#include "state/undo_steps.h"
#include "windows/window_library.h"

namespace mosaikon {

// Whether the block leaves its place while it floats.
enum class Lift { Copy, Move };

// Copy and Move: the block lifted off the picture as a frameless window that the arrow keys
// push around, put down with Enter, stamped with "S", given up with ESC.
class BlockMover {
 public:
  static constexpr uint16_t kFloatWindowId = 1;

  BlockMover(Screen& screen, Keyboard& keyboard, WindowLibrary& windows, Prompter& prompts,
             const EditorState& state, BlockBuffer& buffer, UndoSteps& steps,
             PictureView* view = nullptr)
      : screen_(screen),
        keyboard_(keyboard),
        windows_(windows),
        prompts_(prompts),
        state_(state),
        buffer_(buffer),
        steps_(steps),
        view_(view) {}

  void CopyBlock(const Block& block);
  void MoveBlock(const Block& block);
  // True when put down with Enter, false after ESC. The floating window is still open on
  // return.
  bool FloatBlock(const Block& block, Lift lift);

 private:
  void OpenFloatingWindow(const Block& block);
  // Puts the buffer into the picture under the floating window: each such change is one
  // step to undo.
  void PasteUnderWindow(int row, int col, int top = 0);
  // Moves the view under the hidden floating window so that top is its first row.
  void ShowFrom(int top);

  Screen& screen_;
  Keyboard& keyboard_;
  WindowLibrary& windows_;
  Prompter& prompts_;
  const EditorState& state_;
  BlockBuffer& buffer_;
  UndoSteps& steps_;
  // The picture the screen shows part of: PgUp and PgDn carry the floating block a screen
  // up or down a taller one. None: the screen alone.
  PictureView* view_;
};

}  // namespace mosaikon
