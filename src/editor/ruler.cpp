/*
 * Shows two one-cell-wide strips as windows and lets the arrow keys move them until Enter or Esc.
 * Each move takes the crossing mark away, closes and reopens one strip at its new place, and marks
 * the new crossing. The reopened strip ends up on top, and horizontalOnTop_ records which one that
 * is, since removing the mark depends on it.
 */
#include "editor/ruler.h"

#include <string_view>

#include "files/prompter.h"
#include "screen/cell.h"

namespace mosaikon {

namespace {
constexpr uint16_t kStripAttr = 0x4F;  // white on red
constexpr int kRows = kPictureRows;
constexpr int kColumns = kScreenCols;
constexpr std::string_view kPrompt = "[ESC] to Return - [ENTER] to Save Position";
constexpr std::string_view kHorizontal =
    "\x10---+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----\x11";
constexpr std::string_view kVertical = "\x1F|||+||||1||||+||||2|||\x1E";
constexpr std::string_view kCrossing = "\x04";
// Each strip needs exactly one character per column or row, because the crossing's position is
// used to index it.
static_assert(kHorizontal.size() == kColumns && kVertical.size() == kRows);

// Steps off one edge come back at the other: Up from row 1 gives 0, which becomes 24.
int Wrap(int value, int last) {
  if (value < 1) return last;
  if (value > last) return 1;
  return value;
}
}  // namespace

void Ruler::OpenHorizontal(int row) {
  windows_.OpenWindow(static_cast<uint8_t>(row), 1, 1, kColumns, kStripAttr, kStripAttr, kNoFrame,
                      kHorizontalId);
  windows_.BringWindowToFront(kHorizontalId);
  windows_.WindowPrintAt(1, 1, kHorizontal);
}

void Ruler::OpenVertical(int col) {
  windows_.OpenWindow(1, static_cast<uint8_t>(col), kRows, 1, kStripAttr, kStripAttr, kNoFrame,
                      kVerticalId);
  windows_.BringWindowToFront(kVerticalId);
  for (int r = 1; r <= kRows; ++r) {
    windows_.WindowPrintAt(static_cast<uint8_t>(r), 1,
                           kVertical.substr(static_cast<size_t>(r - 1), 1));
  }
}

void Ruler::MarkCrossing(int row, int col) {
  screen_.PutText(row, col, kStripAttr, kCrossing);
}

// Needs the old position and the old horizontalOnTop_, so it runs before either changes. With the
// horizontal strip on top, column 10 takes index 9 and puts back the "1".
void Ruler::UnmarkCrossing(int row, int col) {
  // The mark was written into the top strip's cell; left there, it would stay behind on
  // that strip when the other one moves, showing a crossing that is not there.
  const std::string_view strip = horizontalOnTop_
                                     ? kHorizontal.substr(static_cast<size_t>(col - 1), 1)
                                     : kVertical.substr(static_cast<size_t>(row - 1), 1);
  screen_.PutText(row, col, kStripAttr, strip);
}

void Ruler::CloseStrip(uint16_t id) {
  windows_.BringWindowToFront(id);
  windows_.CloseWindow();
}

// Nothing here restores the prompt row or the cursor shape on return; that is left to the caller.
void Ruler::ShowRuler() {
  screen_.FillRect(kPromptRow, 1, 1, kColumns, kPromptAttr, ' ');
  screen_.PutTextCentered(kPromptRow, 1, kColumns, kPromptAttr, kPrompt);
  int row = position_.row;
  int col = position_.col;
  OpenHorizontal(row);
  OpenVertical(col);
  // The vertical strip was opened last, so it covers the horizontal one at the crossing.
  horizontalOnTop_ = false;
  MarkCrossing(row, col);
  for (;;) {
    screen_.SetCursorShape(kHiddenCursor);
    const KeyCode key = keyboard_.GetKey();
    switch (key) {
      case key::Up:
      case key::Down:
        UnmarkCrossing(row, col);
        row = Wrap(row + (key == key::Up ? -1 : 1), kRows);
        CloseStrip(kHorizontalId);
        OpenHorizontal(row);
        horizontalOnTop_ = true;
        MarkCrossing(row, col);
        break;
      case key::Left:
      case key::Right:
        UnmarkCrossing(row, col);
        col = Wrap(col + (key == key::Left ? -1 : 1), kColumns);
        CloseStrip(kVerticalId);
        OpenVertical(col);
        horizontalOnTop_ = false;
        MarkCrossing(row, col);
        break;
      case key::Enter:
      case key::Esc:
        CloseStrip(kHorizontalId);
        CloseStrip(kVerticalId);
        // Row and column are working copies until here, so Esc leaves the stored crossing as it
        // was.
        if (key == key::Enter) position_ = {static_cast<int16_t>(row), static_cast<int16_t>(col)};
        return;
      default:
        break;  // any other key is ignored
    }
  }
}

}  // namespace mosaikon
