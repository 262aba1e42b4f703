/*
 * Moves the interpreters' position and the screen's cursor together.
 */
#include "files/text_cursor.h"

namespace mosaikon {

void TextCursor::ClearScreen(uint16_t attr) {
  // Set directly, since SetTextCursor refuses row 1 while bottom is still 0.
  terminal_.row = 1;
  terminal_.col = 1;
  screen_.FillRect(1, 1, screen_.Target().rows, screen_.Target().cols, attr, ' ');
  SetTextCursor(1, 1);
}

void TextCursor::SetTextCursor(int row, int col) {
  if (row >= 1 && row <= terminal_.bottom) terminal_.row = static_cast<int16_t>(row);
  if (col >= 1 && col <= terminal_.right) terminal_.col = static_cast<int16_t>(col);
  // A refused coordinate keeps its old value here.
  screen_.SetCursor(terminal_.row, terminal_.col);
}

}  // namespace mosaikon
