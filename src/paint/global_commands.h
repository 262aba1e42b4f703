#pragma once
#include <optional>
#include <string>

#include "blocks/block.h"
#include "blocks/block_commands.h"
#include "dialogs/colour_dialogs.h"
#include "files/prompter.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/char_sets.h"
#include "state/editor_state.h"

namespace mosaikon {

// Alt-G: replace a character or a colour, swap foreground and background, mirror or flip,
// on a block marked as the block command marks one or on the whole picture.
class GlobalCommands {
 public:
  GlobalCommands(Screen& screen, Keyboard& keyboard, Prompter& prompts, const EditorState& state,
                 const CharSetTable& sets, ColourDialogs& colours, BlockCommands& blocks)
      : screen_(screen),
        keyboard_(keyboard),
        prompts_(prompts),
        state_(state),
        sets_(sets),
        colours_(colours),
        blocks_(blocks) {}

  // Asks on the status row (and the colour page) from the cursor at row, col; the notice to
  // show, nothing after ESC.
  std::optional<std::string> GlobalCommand(int row, int col);

 private:
  std::optional<Block> AskArea(int row, int col);
  std::optional<std::string> ReplaceCharacterCommand(const Block& area);
  std::optional<std::string> ReplaceColourCommand(const Block& area);

  Screen& screen_;
  Keyboard& keyboard_;
  Prompter& prompts_;
  const EditorState& state_;
  const CharSetTable& sets_;
  ColourDialogs& colours_;
  BlockCommands& blocks_;
};

}  // namespace mosaikon
