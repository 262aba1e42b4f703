#pragma once
#include <cstdint>
#include <optional>

#include "blocks/block_buffer.h"
#include "blocks/block_fill.h"
#include "blocks/block_marking.h"
#include "blocks/block_mover.h"
#include "files/prompter.h"
#include "picture/block.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/editor_state.h"
#include "windows/window_library.h"

namespace mosaikon {

// What AskBlockOption gives; None after ESC.
enum class BlockOption { None, Copy, Move, Fill, Erase };

// The block command: mark a rectangle of the picture, then copy, move, fill or erase it.
// The caller redraws the status row afterwards.
class BlockCommands {
 public:
  BlockCommands(Screen& screen, Keyboard& keyboard, WindowLibrary& windows, Prompter& prompts,
                EditorState& state, UndoSteps& steps, PictureView* view = nullptr);

  // True when an operation was carried out, false when left with ESC.
  bool BlockCommand();
  // A block marked by dragging the mouse: highlighted as it is dragged (the picture's own
  // colours kept aside), dropped with Esc, or given the block menu as after both corners.
  void ShowDragged(const Block& block);
  void DropDragged();
  bool BlockCommandOn(const Block& block);
  BlockOption AskBlockOption();
  // The corners picked as the block command picks them, from the cursor; nothing after ESC.
  std::optional<Block> MarkBlock();

  // The block last marked with both corners; kept for the whole run.
  const Block& LastBlock() const { return lastBlock_; }

  BlockMover& Mover() { return mover_; }

 private:
  // The block menu for a marked block, its colours kept aside in the attribute map.
  bool ActOnBlock(const Block& block);

  Screen& screen_;
  Prompter& prompts_;
  EditorState& state_;
  BlockMarking marking_;
  BlockBuffer buffer_;
  BlockMover mover_;
  BlockFill fill_;
  Block lastBlock_;
  bool dragging_ = false;
};

}  // namespace mosaikon
