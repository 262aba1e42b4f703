#pragma once
#include "screen/cell.h"
#include "screen/key_code.h"

namespace mosaikon {

// Moves a cursor over the screen's picture rows and its first cols columns as the arrows,
// Home, End, PgUp and PgDn do in the questions that pick a cell; false for any other key,
// which leaves it where it is.
inline bool StepOverCells(KeyCode key, int& row, int& col, int cols) {
  switch (key) {
    case key::Up:
      row = row > 1 ? row - 1 : 1;
      return true;
    case key::Down:
      row = row < kPictureRows ? row + 1 : kPictureRows;
      return true;
    case key::Left:
      col = col > 1 ? col - 1 : 1;
      return true;
    case key::Right:
      col = col < cols ? col + 1 : cols;
      return true;
    case key::Home:
      col = 1;
      return true;
    case key::End:
      col = cols;
      return true;
    case key::PgUp:
      row = 1;
      return true;
    case key::PgDn:
      row = kPictureRows;
      return true;
    default:
      return false;
  }
}

}  // namespace mosaikon
