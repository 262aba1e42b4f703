#pragma once
#include <optional>
#include <string>

#include "blocks/block_commands.h"
#include "dialogs/colour_dialogs.h"
#include "files/prompter.h"
#include "paint/colour_picker.h"
#include "paint/global_edits.h"
#include "picture/block.h"
#include "picture/cell_grid.h"
#include "picture/picture_view.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/char_sets.h"
#include "state/editor_state.h"

namespace mosaikon {

// Alt-G: replace a character or a colour, swap foreground and background, mirror or flip,
// on a block marked as the block command marks one or on the whole picture.
class GlobalCommands {
 public:
  GlobalCommands(Screen& screen, PictureView& view, Keyboard& keyboard, Prompter& prompts,
                 const EditorState& state, const CharSetTable& sets, ColourDialogs& colours,
                 BlockCommands& blocks)
      : screen_(screen),
        view_(view),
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
  // A block of the screen, or nothing for the whole picture; false after ESC.
  bool AskArea(int row, int col, std::optional<Block>& block);
  // Runs edit on the block of the screen, or on every row of the picture.
  template <typename Edit>
  auto OnArea(const std::optional<Block>& block, Edit edit) {
    if (block) return edit(PictureRowsOf(screen_), *block);
    return view_.EditWhole([&](CellGrid picture) { return edit(picture, picture.Whole()); });
  }
  std::optional<std::string> ReplaceCharacterCommand(const std::optional<Block>& area);
  // The colour replacement from the cursor at row, col, where the colours are picked.
  std::optional<std::string> ReplaceColourCommand(const std::optional<Block>& area, int row,
                                                  int col);
  // A colour for the replacement, the one to replace (from) or the new one: picked off the
  // picture, or typed on the colour page. None after ESC, with what to tell the user when a
  // number was out of range.
  struct PickedAttr {
    std::optional<uint8_t> attr;
    std::optional<std::string> notice;
  };
  PickedAttr AskColour(ColourPicker& picker, ColourPart part, bool from);

  Screen& screen_;
  PictureView& view_;
  Keyboard& keyboard_;
  Prompter& prompts_;
  const EditorState& state_;
  const CharSetTable& sets_;
  ColourDialogs& colours_;
  BlockCommands& blocks_;
};

}  // namespace mosaikon
