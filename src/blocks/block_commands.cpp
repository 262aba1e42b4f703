#include "blocks/block_commands.h"

#include <exception>

#include "blocks/option_keys.h"

namespace mosaikon {

namespace {
constexpr std::string_view kUpperLeftPrompt =
    "Use [L]ast block or move to Upper-Left corner and press [SPACE]. [ESC] Aborts";
constexpr std::string_view kLowerRightPrompt =
    "Use [L]ast block or move to Lower-Right corner and press [SPACE]. [ESC] Aborts";
constexpr std::string_view kOptionPrompt = "Block Options: [C]opy [M]ove [F]ill [E]rase [ESC]";

constexpr OptionKey kOptionKeys[] = {
    {0x1B, kBlockNone}, {'C', kBlockCopy}, {'M', kBlockMove}, {'F', kBlockFill}, {'E', kBlockErase},
};
}  // namespace

BlockCommands::BlockCommands(Screen& screen, Keyboard& keyboard, WindowLibrary& windows,
                             Prompter& prompts, EditorState& state, UndoSteps& steps)
    : screen_(screen),
      prompts_(prompts),
      state_(state),
      marking_(screen, keyboard),
      mover_(screen, keyboard, windows, prompts, state, buffer_, steps),
      fill_(screen, prompts, state, buffer_) {}

int BlockCommands::AskBlockOption() {
  prompts_.StatusPrompt(kOptionPrompt);
  screen_.SetCursorShape(kHiddenCursor);
  return ReadOption(prompts_, kOptionKeys);
}

std::optional<Block> BlockCommands::MarkBlock() {
  const int row = screen_.CursorRow();
  const int col = screen_.CursorCol();
  marking_.TakeAttributeMap();
  // Ended while picking (a signal), the picture keeps its own colours, not the highlight.
  struct ColoursBackOnUnwind {
    explicit ColoursBackOnUnwind(BlockMarking& m) : marking(m) {}
    ~ColoursBackOnUnwind() {
      if (armed && std::uncaught_exceptions() > exceptions) marking.RestoreAttributeMap();
    }
    BlockMarking& marking;
    bool armed = true;
    const int exceptions = std::uncaught_exceptions();
  } coloursBack(marking_);
  prompts_.StatusPrompt(kUpperLeftPrompt);
  screen_.SetCursor(row, col);

  Block block;
  const int first = marking_.PickUpperLeft(block.top, block.left, lastBlock_.IsSet());
  if (first == kPickEscape) return std::nullopt;
  if (first == kPickLastBlock) {
    block = lastBlock_;
  } else {
    prompts_.StatusPrompt(kLowerRightPrompt);
    screen_.SetCursor(block.top, block.left);
    const int second = marking_.PickLowerRight(block.top, block.left, block.bottom, block.right,
                                               lastBlock_.IsSet());
    if (second == kPickEscape) {
      marking_.RestoreAttributeMap();
      return std::nullopt;
    }
    if (second == kPickLastBlock) {
      block = lastBlock_;
    } else {
      lastBlock_ = block;
    }
  }
  marking_.RestoreAttributeMap();
  coloursBack.armed = false;
  return block;
}

int BlockCommands::BlockCommand() {
  const std::optional<Block> marked = MarkBlock();
  if (!marked) return 0;
  const Block& block = *marked;
  // The block stays in sight while the user chooses what to do with it; its colours come
  // back before the operation, or on the way out if the program is ended meanwhile.
  marking_.ShowBlock(block);
  int option = kBlockNone;
  {
    struct ColoursBack {
      BlockMarking& marking;
      ~ColoursBack() { marking.RestoreAttributeMap(); }
    } back{marking_};
    option = AskBlockOption();
  }
  switch (option) {
    case kBlockCopy:
      mover_.CopyBlock(block);
      break;
    case kBlockMove:
      mover_.MoveBlock(block);
      break;
    case kBlockFill:
      fill_.FillBlock(block);
      break;
    case kBlockErase:
      EraseBlock(screen_, block, static_cast<uint8_t>(state_.ClearAttr));
      break;
    default:
      return 0;
  }
  return 1;
}

}  // namespace mosaikon
