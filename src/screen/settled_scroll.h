#pragma once
#include <cstdint>
#include <span>

#include "screen/cell.h"

namespace mosaikon {

// times scrolls up of the area of rows x cols whose first cell is cells[top], the cells
// laid out width to a row: the rows may overlap (an area wider than the row), run over row
// ends or leave the cells, and each scroll is the plain walk of the area row by row, each
// row's cells taking the ones a row below, then the last row blanked in attr. A scroll of
// such an area can carry a cell over several rows; once times exceeds the longest such
// chain the area has settled, and it is written here in one pass of whole runs. False,
// with nothing done, when times is not that many.
bool ScrollUpSettled(std::span<ScreenCell> cells, int width, int top, int rows, int cols,
                     uint16_t attr, int times);

}  // namespace mosaikon
