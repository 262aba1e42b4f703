#pragma once
#include <string>

#include "picture/cell_grid.h"
#include "screen/screen.h"

namespace mosaikon {

// Rows 1-24 of the screen as UTF-8 text for a modern terminal, chat or the web: each cell's glyph
// as its Unicode look-alike, the colours as 24-bit SGR sequences (sent only where they change),
// blink as SGR 5 or, with ice, a bright background; every row ends with a reset.
std::string Utf8Picture(const Screen::Page& cells, bool ice);
// The same for every row of a picture, every column of each.
std::string Utf8Picture(ConstCellGrid rows, bool ice);

}  // namespace mosaikon
