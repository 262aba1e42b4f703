#pragma once
#include <cstdint>

#include "blocks/block.h"
#include "blocks/block_buffer.h"
#include "files/prompter.h"
#include "screen/screen.h"
#include "state/editor_state.h"

namespace mosaikon {

// What AskFillOption gives.
enum FillOption {
  kFillNone = 0,
  kFillAttribute = 1,
  kFillFore = 2,
  kFillBack = 3,
  kFillCharacter = 4,
  kFillBoth = 5
};

// Fill: recolours or refills every cell of a block in place.
class BlockFill {
 public:
  BlockFill(Screen& screen, Prompter& prompts, const EditorState& state, BlockBuffer& buffer)
      : screen_(screen), prompts_(prompts), state_(state), buffer_(buffer) {}

  // Asks the option and changes the block; 0 in every case.
  int FillBlock(const Block& block);
  // The option code; for Character and Both the fill character is stored first.
  int AskFillOption(uint8_t& fillChar);

 private:
  Screen& screen_;
  Prompter& prompts_;
  const EditorState& state_;
  BlockBuffer& buffer_;
};

}  // namespace mosaikon
