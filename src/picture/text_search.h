#pragma once
#include <optional>
#include <string_view>

#include "picture/cell_grid.h"

namespace mosaikon {

// Which way a search goes from where it starts.
enum class SearchWay { Forward, Backward };

// How the characters of the text are compared with the cells'.
enum class LetterCase { Ignored, Matched };

// Whether the cell a search is given counts, or it starts with the next one its way (a
// search for the next match from one found).
enum class SearchStart { Here, Beyond };

// Where a text was found: the picture cell its first character is on.
struct TextMatch {
  int row = 0;
  int col = 0;
  // It lies on the other side of the picture's end (or start, going back) from where the
  // search began.
  bool wrapped = false;
};

// The first place from (row, col) on, where text (code-page-437 bytes)
// stands in one row of cells, going the given way through every row and column and round
// past the end to where it began. A space in text stands for any blank (00h, 20h, FFh), as
// they look the same. Ignoring case pairs the letters of code page 437, the accented ones
// with their capitals. None for an empty text or one that is nowhere.
std::optional<TextMatch> FindText(ConstCellGrid cells, std::string_view text, int row, int col,
                                  SearchWay way, LetterCase letters,
                                  SearchStart from = SearchStart::Here);

}  // namespace mosaikon
