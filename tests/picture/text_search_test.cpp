/*
 * Searches made-up pictures with FindText and compares the row, column and wrap flag it returns
 * with those expected. Picture lays texts over a field of blanks, and a grid over those cells,
 * given the row width, is what gets searched. One table of cases covers direction, wrapping round,
 * letter case and where the search begins; the other covers characters that count as alike in code
 * page 437. Places are counted from 1, as in the search's own arguments and results.
 */
#include "picture/text_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mosaikon {
namespace {

// A picture of rows x cols blanks with texts laid at their places.
struct Laid {
  int row, col;
  std::string text;
};
// Cells lie row after row, so row r, column c is at (r - 1) * cols + c - 1: with 200 columns, row
// 150, column 197 is cell 29996. A text is not clipped at its row's end, so the caller must place
// it to fit inside the picture.
std::vector<ScreenCell> Picture(int rows, int cols, const std::vector<Laid>& texts) {
  std::vector<ScreenCell> cells(static_cast<size_t>(rows * cols), ScreenCell{' ', 0x07});
  for (const Laid& t : texts) {
    for (size_t i = 0; i < t.text.size(); ++i) {
      // Only the character is replaced; the attribute stays 0x07.
      cells[static_cast<size_t>((t.row - 1) * cols + t.col - 1) + i].ch =
          static_cast<uint8_t>(t.text[i]);
    }
  }
  return cells;
}

TEST(TextSearch, FindsEachWayAcrossTheWholePicture) {
  // 300 rows of 200 columns: most of it beyond one screen, down and to the right.
  constexpr int kRows = 300, kCols = 200;
  // The "mo" ending row 299 and the "on" starting row 300 are neighbours in memory, cells 59798 to
  // 59801. A search that ignored row ends would find "moon" there.
  const std::vector<ScreenCell> cells = Picture(kRows, kCols,
                                                {{5, 10, "moon"},
                                                 {150, 170, "Moon"},
                                                 {150, 197, "moon"},  // the row's last four
                                                 {299, 199, "mo"},    // cut off by the edge
                                                 {300, 1, "on"}});
  const ConstCellGrid grid{cells, kCols};
  struct Case {
    const char* what;
    std::string text;
    int row, col;
    SearchWay way;
    LetterCase letters;
    std::optional<TextMatch> found;
    // Here lets a match at the starting cell count; Beyond starts one cell further in the search's
    // direction. Forward from row 300, column 200, Beyond goes round to the top and finds the "on"
    // inside "moon" at row 5, column 12.
    SearchStart from = SearchStart::Here;
  };
  const auto at = [](int r, int c, bool wrapped = false) {
    return std::optional<TextMatch>(TextMatch{r, c, wrapped});
  };
  const SearchWay fwd = SearchWay::Forward, back = SearchWay::Backward;
  const LetterCase any = LetterCase::Ignored, exact = LetterCase::Matched;
  const Case cases[] = {
      {"first, from the top", "moon", 1, 1, fwd, any, at(5, 10)},
      {"the cell the search starts on counts", "moon", 5, 10, fwd, any, at(5, 10)},
      {"next, below the screen and right of it", "moon", 5, 11, fwd, any, at(150, 170)},
      {"case matched passes over a capital", "moon", 5, 11, fwd, exact, at(150, 197)},
      {"at the row's very end", "moon", 150, 171, fwd, any, at(150, 197)},
      {"round past the end to the top", "moon", 150, 198, fwd, any, at(5, 10, true)},
      {"previous, from further on the row", "moon", 150, 196, back, any, at(150, 170)},
      {"previous, from the row below", "moon", 151, 1, back, any, at(150, 197)},
      {"previous round past the start", "moon", 5, 9, back, any, at(150, 197, true)},
      {"a text is not found across two rows", "moon", 290, 1, fwd, any, at(5, 10, true)},
      {"capitals in the text, case ignored", "MOON", 1, 1, fwd, any, at(5, 10)},
      {"capitals in the text, case matched", "Moon", 1, 1, fwd, exact, at(150, 170)},
      {"the only match, from itself on", "Moon", 150, 171, fwd, exact, at(150, 170, true)},
      {"next beyond a match", "moon", 5, 10, fwd, any, at(150, 170), SearchStart::Beyond},
      {"previous beyond a match", "moon", 150, 170, back, any, at(5, 10), SearchStart::Beyond},
      {"beyond the last cell is round to the first", "on", 300, 200, fwd, any, at(5, 12, true),
       SearchStart::Beyond},
      {"beyond the first cell is round to the last", "mo", 1, 1, back, any, at(299, 199, true),
       SearchStart::Beyond},
      {"beyond the only match comes back to it", "Moon", 150, 170, back, exact, at(150, 170, true),
       SearchStart::Beyond},
      {"not found", "sun", 1, 1, fwd, any, std::nullopt},
      {"not found going back", "sun", 1, 1, back, any, std::nullopt},
      {"empty text", "", 1, 1, fwd, any, std::nullopt},
      {"wider than the picture", std::string(201, 'm'), 1, 1, fwd, any, std::nullopt},
      {"spaces and letters", "n  ", 5, 1, fwd, any, at(5, 13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<TextMatch> got =
        FindText(grid, c.text, c.row, c.col, c.way, c.letters, c.from);
    // A mismatch ends the test here, before either optional is read; cases that rightly find
    // nothing skip the place checks.
    ASSERT_EQ(got.has_value(), c.found.has_value());
    if (!got) continue;
    EXPECT_EQ(got->row, c.found->row);
    EXPECT_EQ(got->col, c.found->col);
    EXPECT_EQ(got->wrapped, c.found->wrapped);
  }
}

// Literals such as "\x80" "A" are split because a hex escape takes every hex digit after it, and
// the letter would become part of the number.
TEST(TextSearch, BlanksLookAlikeAndAccentedLettersPairWithTheirCapitals) {
  // "café" with a blank of FFh after it, "ÇA" with a 00h blank; in code page 437.
  std::vector<ScreenCell> cells = Picture(24, 80,
                                          {{3, 5, "caf\x82\xFFok"},
                                           {7, 1,
                                            "\x80"
                                            "A"}});
  const ConstCellGrid grid{cells, 80};
  struct Case {
    std::string text;
    LetterCase letters;
    int row, col;  // 0: not found
  };
  const Case cases[] = {
      {"CAF\x90 OK", LetterCase::Ignored, 3, 5},  // É finds é, a space the FFh blank
      {"CAF\x90", LetterCase::Matched, 0, 0},
      {"caf\x82 ok", LetterCase::Matched, 3, 5},
      {"\x87"
       "a",
       LetterCase::Ignored, 7, 1},  // ç finds Ç
      {"\x87"
       "a",
       LetterCase::Matched, 0, 0},
      {"cafe", LetterCase::Ignored, 0, 0},  // é is not e
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = FindText(grid, c.text, 1, 1, SearchWay::Forward, c.letters);
    // Rows count from 1, so a row of 0 is free to mean that no match is expected.
    ASSERT_EQ(got.has_value(), c.row != 0);
    if (got) {
      EXPECT_EQ(got->row, c.row);
      EXPECT_EQ(got->col, c.col);
    }
  }
  // A 00h cell is found by a space too.
  cells[static_cast<size_t>(10 * 80 + 39)] = ScreenCell{0x00, 0x07};
  // Index 10 * 80 + 38 is row 11, column 39, with the 00h cell just right of it. The grid was made
  // before these two writes, so the search below finds them only if the grid refers to the cells
  // and holds no copy.
  cells[static_cast<size_t>(10 * 80 + 38)].ch = 'x';
  const auto blank = FindText(grid, "x ", 1, 1, SearchWay::Forward, LetterCase::Matched);
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->row, 11);
  EXPECT_EQ(blank->col, 39);
}

}  // namespace
}  // namespace mosaikon
