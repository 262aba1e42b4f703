/*
 * Floats a copied or moved block over the picture as a window that the cursor keys push about. The
 * cells go into the shared buffer first; the window only shows their characters in the highlight
 * colour, while pasting writes the buffer with its real colours. For a paste or a change of view
 * the window is hidden and then shown again, and Copy and Move close it once the loop has ended.
 */
#include "blocks/block_mover.h"

#include <string>
#include <vector>

namespace mosaikon {

namespace {
// \x18\x19\x1B\x1A are the up, down, left and right arrows of code page 437.
constexpr std::string_view kCopyPrompt =
    "Copy Block - \x18\x19\x1B\x1A moves block - [S]tamp [ENTER] [ESC]";
constexpr std::string_view kMovePrompt =
    "Move Block - \x18\x19\x1B\x1A moves block - [S]tamp [ENTER] [ESC]";
}  // namespace

void BlockMover::CopyBlock(const Block& block) {
  FloatBlock(block, Lift::Copy);
  windows_.CloseWindow();
}

void BlockMover::MoveBlock(const Block& block) {
  FloatBlock(block, Lift::Move);
  windows_.CloseWindow();
}

void BlockMover::OpenFloatingWindow(const Block& block) {
  const int height = block.Height();
  const int width = block.Width();
  windows_.OpenWindow(static_cast<uint8_t>(block.top), static_cast<uint8_t>(block.left),
                      static_cast<uint8_t>(height), static_cast<uint8_t>(width), kHighlightAttr,
                      kHighlightAttr, kNoFrame, kFloatWindowId);
  screen_.SetCursorShape(kHiddenCursor);
  // The block's characters in the window's colour, cell by cell so that a character 0
  // does not cut a row short.
  const WindowRecord& window = windows_.CurrentWindow();
  std::vector<ScreenCell> row(static_cast<size_t>(width));
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      row[static_cast<size_t>(c)] = {buffer_.At(r, c).ch, static_cast<uint8_t>(window.textAttr)};
    }
    screen_.RestoreRect(window.innerTop + r, window.innerLeft, 1, width, row);
  }
}

void BlockMover::ShowFrom(int top) {
  // Off the screen first, so that the view scrolls the picture without the window in it. view_
  // must not be null here; the key loop checks it.
  windows_.HideWindow();
  view_->ScrollTo(top);
  windows_.ShowWindow(kFloatWindowId);
}

void BlockMover::PasteUnderWindow(int row, int col, int top) {
  windows_.HideWindow();
  // A moved block goes back to where it came from, on the screen it came from.
  if (top > 0 && view_ != nullptr) view_->ScrollTo(top);
  buffer_.PasteBlock(screen_, row, col);
  steps_.EndStep(row, col);  // while the picture is on screen alone
  windows_.ShowWindow(kFloatWindowId);
}

bool BlockMover::FloatBlock(const Block& block, Lift lift) {
  // Ahead of the erase below, which would otherwise leave a move with blanks only.
  buffer_.Take(screen_, block);
  prompts_.StatusPrompt(lift == Lift::Move ? kMovePrompt : kCopyPrompt);
  if (lift == Lift::Move) EraseBlock(screen_, block, static_cast<uint8_t>(state_.ClearAttr));
  OpenFloatingWindow(block);

  int row = block.top;
  int col = block.left;
  const int startTop = view_ != nullptr ? view_->Top() : 0;
  const int height = block.Height();
  const int width = block.Width();
  for (;;) {
    int dRow = 0;
    int dCol = 0;
    const KeyCode key = keyboard_.GetKey();
    switch (key) {
      case key::Up:
        if (row > 1) dRow = -1;
        break;
      case key::Down:
        // The bottom edge counts: a block 5 rows high at row 20 ends on row 24 and stays.
        if (row + height - 1 < kPictureRows) dRow = 1;
        break;
      case key::Left:
        if (col > 1) dCol = -1;
        break;
      case key::Right:
        if (col + width - 1 < kScreenCols) dCol = 1;
        break;
      case 'S':
      case 's':
        PasteUnderWindow(row, col);
        break;
      case key::Enter:
        PasteUnderWindow(row, col);
        return true;
      case key::PgUp:
      case key::PgDn:
        if (view_ != nullptr && view_->Tall()) {
          // The window keeps its place on the screen while the picture changes beneath it, so a
          // paste lands in other rows: from top 25, PgDn asks for 49.
          ShowFrom(view_->Top() + (key == key::PgUp ? -1 : 1) * kPictureRows);
        }
        break;
      case key::Esc:
        // A move has already blanked its source, so Escape writes the block back there; a copy has
        // nothing to put back. Stamps made on the way stay.
        if (lift == Lift::Move) PasteUnderWindow(block.top, block.left, startTop);
        return false;
      default:
        break;
    }
    if (dRow != 0 || dCol != 0) {
      row += dRow;
      col += dCol;
      windows_.MoveWindow(static_cast<int16_t>(dRow), static_cast<int16_t>(dCol));
      screen_.SetCursorShape(screen_.Video().underlineShape);
    }
  }
}

}  // namespace mosaikon
