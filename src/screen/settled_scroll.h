#pragma once
#include <cstdint>
#include <span>

#include "screen/cell.h"

namespace mosaikon {

// times scrolls up (or down) of the area of rows x cols whose first cell is cells[top], the
// cells laid out width to a row: the rows may overlap (an area wider than the row), run
// over row ends or leave the cells. Each scroll is the plain walk of the area: row by row
// from the first (from the last), each row's cells taking the ones a row below (above) in
// turn, then the last (first) row blanked in attr. One such scroll can carry a cell over
// several rows; once times exceeds the longest chain of moves the area has settled, and it
// is written here in one pass of whole runs. False, with nothing done, when times is not
// that many.
bool ScrollSettled(std::span<ScreenCell> cells, int width, int top, int rows, int cols,
                   uint16_t attr, int times, bool up);

}  // namespace mosaikon
