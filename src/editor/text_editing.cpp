/*
 * Carries out typing, cursor movement and line editing on the picture rows of the screen. The
 * place is held twice, in row_ and col_ and as the screen's own cursor; some methods read one and
 * some the other, so an action ends by bringing them together, mostly through Finish or AfterMove.
 * At an edge of the screen the view is asked to move first, and the cursor stays or wraps
 * according to the answer. Moves to another row also take a snapshot of it, which RestoreLine can
 * put back. Pictures wider than the screen have their rows edited through the view, so that cells
 * outside the screen move too.
 */
#include "editor/text_editing.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace mosaikon {

namespace {
constexpr uint16_t kPlainBlank = 15;  // Backspace and the line commands blank in white on black
}

void TextEditing::ApplyCursorShape() {
  const VideoState& video = screen_.Video();
  screen_.SetCursorShape(state_.InsertMode ? video.fullBlockShape : video.underlineShape);
}

void TextEditing::Finish() {
  screen_.SetCursor(row_, col_);
  ApplyCursorShape();
  status_.ShowPosition(row_, col_);
}

void TextEditing::AfterMove() {
  status_.ShowPosition(row_, col_);
  screen_.SetCursor(row_, col_);
  ApplyCursorShape();
}

// Opens a gap at the screen cursor by moving the rest of the row one cell on; the row's last cell
// is lost. Call it only where BeforeRowEnd holds, so that there is a cell to the right.
void TextEditing::ShiftRowRight() {
  const int r = screen_.CursorRow();
  const int c = screen_.CursorCol();
  if (view_.Wide()) {
    // The rest of the picture's row moves on, not only the screen's columns.
    const auto at = static_cast<std::ptrdiff_t>(view_.PictureCol(c) - 1);
    view_.EditRow(r, [at](std::span<ScreenCell> row) {
      // Source and target overlap, so the copy runs from the end. In a row of 100 cells with at =
      // 29, cells 29-98 land on 30-99.
      std::copy_backward(row.begin() + at, row.end() - 1, row.end());
      row[static_cast<size_t>(at)] = ScreenCell{' ', kPlainBlank};
    });
    screen_.SetCursor(r, c);
    return;
  }
  const int count = LastCol() - c;  // columns c..79 move to c+1..80
  screen_.SaveRect(r, c, 1, count, scratch_);
  screen_.RestoreRect(r, c + 1, 1, count, scratch_);
  screen_.PutText(r, c, kPlainBlank, " ");
  screen_.SetCursor(r, c);
}

// On the last cell nothing is left to move, and typing simply overwrites it. A wide picture is
// measured by its own width, since its row goes on past the screen's last column.
bool TextEditing::BeforeRowEnd() const {
  const int c = screen_.CursorCol();
  return view_.Wide() ? view_.PictureCol(c) != view_.Width() : c != LastCol();
}

void TextEditing::TypeKey(KeyCode key) {
  // The gap opens at the screen cursor but the character is written at row_ and col_, so the two
  // must agree on entry.
  if (state_.InsertMode && BeforeRowEnd()) ShiftRowRight();
  const char text[2] = {static_cast<char>(CharOf(key)), '\0'};
  screen_.PutText(row_, col_, static_cast<uint16_t>(state_.CurrentAttr), std::string_view(text, 1));
  if (++col_ > LastCol()) PastRowEnd();
  Finish();
}

void TextEditing::PastRowEnd() {
  // A wider picture goes on to the right: the view follows the typing there.
  if (ScrollSideways(1)) {
    // col_ stood one past the edge. With the view one column further on, the last screen column
    // shows the very cell that comes next.
    col_ = LastCol();
    return;
  }
  WrapTyping();
}

void TextEditing::WrapTyping() {
  col_ = 1;
  // The screen never scrolls; a taller picture's view moves on instead, and a wider one's
  // back to its first column.
  int down = 0;
  if (++row_ > kLastRow) {
    row_ = kLastRow;
    down = 1;
  }
  // If the view cannot go further down, row_ is still the last row and typing goes on from its
  // first column.
  view_.ScrollTo(view_.Top() + down, 1);
  // Taken after the scroll, so that it holds the row now under the cursor.
  SnapshotLine(row_);
}

size_t TextEditing::TypeOnRow(std::span<const KeyCode> keys) {
  const auto attr = static_cast<uint16_t>(state_.CurrentAttr);
  // From column 75 of 80 at most 6 keys are taken, which also keeps the text array below within
  // bounds. col_ must not lie beyond LastCol() + 1, or the difference turns into a huge unsigned
  // count.
  const size_t count = std::min(keys.size(), static_cast<size_t>(LastCol() - col_ + 1));
  if (state_.InsertMode) {
    // Each character moves the rest of the row on from the screen cursor, as TypeKey.
    for (size_t i = 0; i < count; ++i) {
      if (BeforeRowEnd()) ShiftRowRight();
      const char text[2] = {static_cast<char>(CharOf(keys[i])), '\0'};
      screen_.PutText(row_, col_, attr, std::string_view(text, 1));
      ++col_;
      screen_.SetCursor(row_, col_);
    }
  } else {
    // Side by side on one row: one write leaves what a write a character leaves.
    std::array<char, kLastCol> text;
    for (size_t i = 0; i < count; ++i) text[i] = static_cast<char>(CharOf(keys[i]));
    screen_.PutText(row_, col_, attr, std::string_view(text.data(), count));
    col_ += static_cast<int>(count);
  }
  if (col_ > LastCol()) PastRowEnd();
  screen_.SetCursor(row_, col_);
  return count;
}

void TextEditing::NewLine() {
  WrapTyping();
  Finish();
}

// Blanks the cell to the left without pulling the rest of the row back, in insert mode too. In
// column 1 the view moves instead and col_ stays, as column 1 then shows that cell; at the
// picture's first column nothing happens.
void TextEditing::EraseLeft() {
  if (col_ > 1) {
    --col_;
  } else if (!ScrollSideways(-1)) {
    return;
  }
  screen_.PutText(row_, col_, kPlainBlank, " ");
  Finish();
}

void TextEditing::MoveUp() {
  if (row_ > 1) {
    --row_;
  } else {
    ScrollView(-1);
  }
  AfterMove();
  SnapshotLine(row_);
}

void TextEditing::MoveDown() {
  if (row_ < kLastRow) {
    ++row_;
  } else {
    ScrollView(1);
  }
  AfterMove();
  SnapshotLine(row_);
}

void TextEditing::MoveTo(int row, int col) {
  const int before = row_;
  row_ = std::clamp(row, 1, kLastRow);
  col_ = std::clamp(col, 1, LastCol());
  AfterMove();
  // A move within the row keeps the old snapshot, so that edits made there can still be taken
  // back.
  if (row_ != before) SnapshotLine(row_);
}

void TextEditing::ShowCell(int pictureRow, int pictureCol, CellInView how) {
  int top = view_.Top();
  int left = view_.Left();
  const bool middle = how == CellInView::Middle;
  if (pictureRow < top || pictureRow >= top + kLastRow) {
    // With 24 rows, picture row 100 gives top 89 and the cursor on screen row 12. For Nearest, a
    // cell below the screen gives top 77 and screen row 24, and one above it lands on row 1.
    top = middle             ? pictureRow - kLastRow / 2 + 1
          : pictureRow < top ? pictureRow
                             : pictureRow - kLastRow + 1;
  }
  if (pictureCol < left || pictureCol >= left + kLastCol) {
    left = middle              ? pictureCol - kLastCol / 2 + 1
           : pictureCol < left ? pictureCol
                               : pictureCol - kLastCol + 1;
  }
  const bool moved = view_.ScrollTo(top, left);
  // Top and Left are read again, as the view may have stopped short of the place asked for.
  MoveTo(pictureRow - view_.Top() + 1, pictureCol - view_.Left() + 1);
  // The same screen row can now show another picture row, which MoveTo does not notice.
  if (moved) SnapshotLine(row_);
}

void TextEditing::Wheel(int rows) {
  if (!view_.Tall()) {
    MoveTo(row_ + rows, col_);
    return;
  }
  ScrollView(rows);
  AfterMove();
  SnapshotLine(row_);
}

void TextEditing::MoveLeft() {
  if (col_ > 1) {
    --col_;
  } else {
    ScrollSideways(-1);
  }
  AfterMove();
}

void TextEditing::MoveRight() {
  if (col_ < LastCol()) {
    ++col_;
  } else {
    ScrollSideways(1);
  }
  AfterMove();
}

void TextEditing::MoveHome() {
  // Already on the first column: the picture's first.
  if (col_ == 1) ScrollSideways(1 - view_.Left());
  col_ = 1;
  AfterMove();
}

void TextEditing::MoveEnd() {
  if (col_ == LastCol()) ScrollSideways(view_.LastLeft() - view_.Left());
  col_ = LastCol();
  AfterMove();
}

void TextEditing::MovePageUp() {
  // Already at the top of the screen: a screen further up the picture.
  if (row_ == 1) ScrollView(-kLastRow);
  row_ = 1;
  AfterMove();
  SnapshotLine(row_);
}

void TextEditing::MovePageDown() {
  if (row_ == kLastRow) ScrollView(kLastRow);
  row_ = kLastRow;
  AfterMove();
  SnapshotLine(row_);
}

void TextEditing::MoveFirstRow() {
  if (view_.Tall()) view_.ScrollTo(1);
  row_ = 1;
  AfterMove();
  SnapshotLine(row_);
}

void TextEditing::MoveLastRow() {
  if (view_.Tall()) view_.ScrollTo(view_.LastTop());
  row_ = kLastRow;
  AfterMove();
  SnapshotLine(row_);
}

void TextEditing::Tab() {
  JumpToStop(1);
}

void TextEditing::BackTab() {
  JumpToStop(-1);
}

// The search starts beside the cursor, so a stop under it does not hold it: with stops at 10 and
// 20, Tab from 10 goes to 20. Stops count screen columns, not picture columns, and the view does
// not move. With no stop that way the cursor stays.
void TextEditing::JumpToStop(int step) {
  const int r = screen_.CursorRow();
  for (int c = screen_.CursorCol() + step; c >= 1 && c <= LastCol(); c += step) {
    if (tabStops_[static_cast<size_t>(c - 1)]) {
      screen_.SetCursor(r, c);
      row_ = r;
      col_ = c;
      return;
    }
  }
}

void TextEditing::ToggleInsert() {
  state_.InsertMode = !state_.InsertMode;
  ApplyCursorShape();
}

void TextEditing::DeleteChar() {
  const int r = screen_.CursorRow();
  const int c = screen_.CursorCol();
  if (view_.Wide()) {
    // The rest of the picture's row moves back; its last cell is blanked as the fill does.
    const auto at = static_cast<std::ptrdiff_t>(view_.PictureCol(c) - 1);
    const auto attr = static_cast<uint16_t>(state_.ClearAttr);
    view_.EditRow(r, [at, attr](std::span<ScreenCell> row) {
      std::copy(row.begin() + at + 1, row.end(), row.begin() + at);
      row.back().ch = ' ';
      // An attribute for characters only leaves the last cell its colour.
      if (!IsCharsOnly(attr)) row.back().attr = static_cast<uint8_t>(attr);
    });
    screen_.SetCursor(r, c);
    return;
  }
  const int count = LastCol() - c;
  screen_.SaveRect(r, c + 1, 1, count, scratch_);
  // The cells to the right must be saved before this fill. From column 78 of 80, 79 and 80 are
  // saved, 78-80 blanked, and the saved two put back at 78 and 79, leaving 80 blank.
  screen_.FillRect(r, c, 1, LastCol() - c + 1, static_cast<uint16_t>(state_.ClearAttr), ' ');
  screen_.RestoreRect(r, c, 1, count, scratch_);
  screen_.SetCursor(r, c);
}

void TextEditing::InsertLine() {
  if (ShiftPictureRows(false)) return;
  // The area runs from the cursor row to the last one, 5 rows from row 20, so the rows above stay
  // and the last row drops out.
  screen_.ScrollDown(row_, 1, kLastRow - row_ + 1, kLastCol, kPlainBlank);
  screen_.FillRect(row_, 1, 1, kLastCol, kPlainBlank, ' ');
  SnapshotLine(row_);
}

// Returns false, with nothing done, for a picture that fits the screen; InsertLine and DeleteLine
// then scroll the screen themselves.
bool TextEditing::ShiftPictureRows(bool up) {
  // Whole rows move: those below the screen and the columns beside it too.
  if (!view_.Tall() && !view_.Wide()) return false;
  view_.ShiftRows(row_, up, ScreenCell{' ', kPlainBlank});
  SnapshotLine(row_);
  return true;
}

void TextEditing::DeleteLine() {
  if (ShiftPictureRows(true)) return;
  screen_.FillRect(row_, 1, 1, kLastCol, kPlainBlank, ' ');
  screen_.ScrollUp(row_, 1, kLastRow - row_ + 1, kLastCol, kPlainBlank);
  SnapshotLine(row_);
}

void TextEditing::TakeColourUnderCursor() {
  state_.CurrentAttr =
      static_cast<int16_t>(screen_.ReadAttr(screen_.CursorRow(), screen_.CursorCol()) & 0xFF);
  status_.ShowColour();
}

void TextEditing::StepForeground(bool up) {
  int n = state_.ForeNumber + (up ? 1 : -1);
  // Numbers run in a ring from 0 to 30: up from 30 gives 0, down from 0 gives 30.
  if (up && n > 30) n = 0;
  if (!up && n == -1) n = 30;
  state_.SetColour(n, state_.BackNumber);
  status_.ShowColour();
}

void TextEditing::StepBackground(bool up) {
  int n = state_.BackNumber + (up ? 1 : -1);
  if (up && n > 7) n = 0;
  if (!up && n == -1) n = 7;
  state_.SetColour(state_.ForeNumber, n);
  status_.ShowColour();
}

// The number of the row is not kept, so RestoreLine writes these cells to whichever row it is
// given.
void TextEditing::SnapshotLine(int row) {
  screen_.SaveRect(row, 1, 1, screen_.Target().cols, lineSnapshot_);
  // A wider picture's row is kept whole: the view may move sideways along it.
  if (view_.Wide()) {
    rowSnapshot_ = view_.RowNow(row);
  } else {
    // Without this, the row of an earlier wide picture could pass for the current snapshot.
    rowSnapshot_.clear();
  }
}

void TextEditing::RestoreLine(int row) {
  // A snapshot of another width, taken before the picture changed size, would not match the row's
  // cells; the screen's part is put back instead.
  if (view_.Wide() && rowSnapshot_.size() == static_cast<size_t>(view_.Width())) {
    view_.EditRow(row, [this](std::span<ScreenCell> cells) {
      std::copy(rowSnapshot_.begin(), rowSnapshot_.end(), cells.begin());
    });
    return;
  }
  screen_.RestoreRect(row, 1, 1, screen_.Target().cols, lineSnapshot_);
}

void TextEditing::ResetPicture() {
  ClearScreenDefault();
  status_.DrawStatusRow();
}

}  // namespace mosaikon
