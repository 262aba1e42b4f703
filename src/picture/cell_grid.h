#pragma once
#include <span>

#include "picture/block.h"
#include "picture/picture_view.h"
#include "screen/cell.h"
#include "screen/screen.h"

namespace mosaikon {

// Rows of 80 cells numbered from 1: the screen's picture rows, or a whole picture taller
// than the screen.
struct CellGrid {
  std::span<ScreenCell> cells;

  int Rows() const { return static_cast<int>(cells.size() / kScreenCols); }
  ScreenCell& At(int row, int col) {
    return cells[static_cast<size_t>((row - 1) * kScreenCols + col - 1)];
  }
  bool Holds(int row, int col) const {
    return row >= 1 && row <= Rows() && col >= 1 && col <= kScreenCols;
  }
  Block Whole() const {
    return Block{1, 1, static_cast<int16_t>(Rows()), static_cast<int16_t>(kScreenCols)};
  }
};

// Rows 1-24 of the screen.
inline CellGrid PictureRowsOf(Screen& screen) {
  return CellGrid{std::span<ScreenCell>(screen.Cells().data(), kPictureCells)};
}

// Runs edit on every row of the picture (the screen's rows first written back, and shown again
// afterwards), as a change to the whole picture; gives what edit gives.
template <typename Edit>
auto OnWholePicture(PictureView& view, Edit edit) {
  view.WriteBack();
  const auto result = edit(CellGrid{view.Store().Cells()});
  view.Store().NoteChanged();
  view.CopyIn();
  return result;
}

}  // namespace mosaikon
