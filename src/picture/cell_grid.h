#pragma once
#include <span>
#include <type_traits>

#include "picture/block.h"
#include "screen/cell.h"
#include "screen/screen.h"

namespace mosaikon {

// Rows of width cells numbered from 1: the screen's picture rows, or a whole picture of any
// height and width. Cell is ScreenCell, or const ScreenCell for a grid only read.
template <typename Cell>
struct BasicCellGrid {
  std::span<Cell> cells;
  int width = kScreenCols;

  int Rows() const { return width > 0 ? static_cast<int>(cells.size()) / width : 0; }
  int Cols() const { return width; }
  Cell& At(int row, int col) const {
    return cells[static_cast<size_t>(row - 1) * static_cast<size_t>(width) + col - 1];
  }
  // The cells of a row 1..Rows().
  std::span<Cell> Row(int row) const {
    return cells.subspan(static_cast<size_t>(row - 1) * static_cast<size_t>(width),
                         static_cast<size_t>(width));
  }
  bool Holds(int row, int col) const {
    return row >= 1 && row <= Rows() && col >= 1 && col <= width;
  }
  Block Whole() const {
    return Block{1, 1, static_cast<int16_t>(Rows()), static_cast<int16_t>(width)};
  }
  // A grid that is only read.
  operator BasicCellGrid<const ScreenCell>() const requires(!std::is_const_v<Cell>) {
    return {cells, width};
  }
};

using CellGrid = BasicCellGrid<ScreenCell>;
using ConstCellGrid = BasicCellGrid<const ScreenCell>;

// Rows 1-24 of the screen.
inline CellGrid PictureRowsOf(Screen& screen) {
  return CellGrid{std::span<ScreenCell>(screen.Cells().data(), kPictureCells)};
}
inline ConstCellGrid PictureRowsOf(const Screen& screen) {
  return ConstCellGrid{std::span<const ScreenCell>(screen.Cells().data(), kPictureCells)};
}

}  // namespace mosaikon
