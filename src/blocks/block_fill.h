#pragma once
#include <cstdint>

#include "blocks/block_buffer.h"
#include "files/prompter.h"
#include "picture/block.h"
#include "screen/screen.h"
#include "state/editor_state.h"

namespace mosaikon {

// What AskFillOption gives; None after ESC.
enum class FillOption { None, Attribute, Fore, Back, Character, Both };
struct FillChoice {
  FillOption option = FillOption::None;
  uint8_t fillChar = ' ';  // for Character and Both
};

// Fill: recolours or refills every cell of a block in place.
class BlockFill {
 public:
  BlockFill(Screen& screen, Prompter& prompts, const EditorState& state, BlockBuffer& buffer)
      : screen_(screen), prompts_(prompts), state_(state), buffer_(buffer) {}

  // Asks the option and changes the block.
  void FillBlock(const Block& block);
  // The option; for Character and Both with the fill character asked after it.
  FillChoice AskFillOption();

 private:
  Screen& screen_;
  Prompter& prompts_;
  const EditorState& state_;
  BlockBuffer& buffer_;
};

}  // namespace mosaikon
