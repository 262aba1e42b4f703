/*
 * Takes a block of the picture from its marking to the operation carried out on it. The two ways
 * in, picking corners with the keys or dragging the mouse, meet in ActOnBlock, which asks for an
 * option and hands the block to the mover, the filler or EraseBlock. The highlight overwrites real
 * attributes on the screen, so the attribute map has to be taken before the first highlight and
 * restored before an operation reads or changes the cells.
 */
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

constexpr OptionKeyOf<BlockOption> kOptionKeys[] = {
    {0x1B, BlockOption::None}, {'C', BlockOption::Copy},  {'M', BlockOption::Move},
    {'F', BlockOption::Fill},  {'E', BlockOption::Erase},
};
}  // namespace

BlockCommands::BlockCommands(Screen& screen, Keyboard& keyboard, WindowLibrary& windows,
                             Prompter& prompts, EditorState& state, UndoSteps& steps,
                             PictureView* view)
    : screen_(screen),
      prompts_(prompts),
      state_(state),
      marking_(screen, keyboard),
      mover_(screen, keyboard, windows, prompts, state, buffer_, steps, view),
      fill_(screen, prompts, state, buffer_) {}

BlockOption BlockCommands::AskBlockOption() {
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
      // Only an exception raised since construction counts. A plain return leaves the count
      // unchanged, so the ordinary exits do their own restoring, where there is something to
      // restore.
      if (armed && std::uncaught_exceptions() > exceptions) marking.RestoreAttributeMap();
    }
    BlockMarking& marking;
    bool armed = true;
    const int exceptions = std::uncaught_exceptions();
  } coloursBack(marking_);
  prompts_.StatusPrompt(kUpperLeftPrompt);
  // PickUpperLeft starts from wherever the cursor stands, so it is put back to its place from
  // before the prompt.
  screen_.SetCursor(row, col);

  Block block;
  const CornerPick first = marking_.PickUpperLeft(lastBlock_.IsSet());
  // Nothing to restore here: picking the first corner moves the cursor but highlights no cell.
  if (first.result == PickResult::Escape) return std::nullopt;
  if (first.result == PickResult::LastBlock) {
    block = lastBlock_;
  } else {
    block.top = first.row;
    block.left = first.col;
    prompts_.StatusPrompt(kLowerRightPrompt);
    screen_.SetCursor(block.top, block.left);
    const CornerPick second = marking_.PickLowerRight(block.top, block.left, lastBlock_.IsSet());
    if (second.result == PickResult::Escape) {
      marking_.RestoreAttributeMap();
      return std::nullopt;
    }
    if (second.result == PickResult::LastBlock) {
      // The remembered block replaces the corner just picked as well, not only the lower-right
      // one.
      block = lastBlock_;
    } else {
      block.bottom = second.row;
      block.right = second.col;
      // Remembered only once both corners are picked; leaving with Esc keeps the older block for
      // the next [L].
      lastBlock_ = block;
    }
  }
  marking_.RestoreAttributeMap();
  coloursBack.armed = false;
  return block;
}

void BlockCommands::ShowDragged(const Block& block) {
  // Only the first call of a drag takes the map. Taken again later, it would save the highlight as
  // if it were the picture's own colours.
  if (!dragging_) marking_.TakeAttributeMap();
  dragging_ = true;
  marking_.ShowBlock(block);
}

void BlockCommands::DropDragged() {
  if (dragging_) marking_.RestoreAttributeMap();
  dragging_ = false;
}

bool BlockCommands::BlockCommandOn(const Block& block) {
  // After a drag the map already holds the picture's colours; otherwise it is taken now, since
  // ActOnBlock highlights from it and restores to it.
  if (!dragging_) marking_.TakeAttributeMap();
  dragging_ = false;
  lastBlock_ = block;
  return ActOnBlock(block);
}

bool BlockCommands::BlockCommand() {
  const std::optional<Block> marked = MarkBlock();
  if (!marked) return false;
  return ActOnBlock(*marked);
}

bool BlockCommands::ActOnBlock(const Block& block) {
  // The block stays in sight while the user chooses what to do with it; its colours come
  // back before the operation, or on the way out if the program is ended meanwhile.
  marking_.ShowBlock(block);
  BlockOption option = BlockOption::None;
  {
    struct ColoursBack {
      BlockMarking& marking;
      ~ColoursBack() { marking.RestoreAttributeMap(); }
    } back{marking_};
    option = AskBlockOption();
  }
  switch (option) {
    case BlockOption::Copy:
      mover_.CopyBlock(block);
      break;
    case BlockOption::Move:
      mover_.MoveBlock(block);
      break;
    case BlockOption::Fill:
      fill_.FillBlock(block);
      break;
    case BlockOption::Erase:
      EraseBlock(screen_, block, static_cast<uint8_t>(state_.ClearAttr));
      break;
    case BlockOption::None:
      return false;
  }
  return true;
}

}  // namespace mosaikon
