#include "picture/text_search.h"

#include <array>
#include <cstdint>

namespace mosaikon {

namespace {

// Each character as compared: blanks as a space, and when case is ignored each capital as
// its small letter.
using Folding = std::array<uint8_t, 256>;

constexpr Folding BlanksFolded() {
  Folding fold{};
  for (int c = 0; c < 256; ++c) fold[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  fold[0x00] = ' ';
  fold[0xFF] = ' ';
  return fold;
}

// The capitals of code page 437 and their small letters.
struct LetterPair {
  uint8_t capital, small;
};
constexpr LetterPair kAccentedPairs[] = {
    {0x80, 0x87},  // Ç ç
    {0x9A, 0x81},  // Ü ü
    {0x90, 0x82},  // É é
    {0x8E, 0x84},  // Ä ä
    {0x8F, 0x86},  // Å å
    {0x92, 0x91},  // Æ æ
    {0x99, 0x94},  // Ö ö
    {0xA5, 0xA4},  // Ñ ñ
};

constexpr Folding CaseFolded() {
  Folding fold = BlanksFolded();
  for (int c = 'A'; c <= 'Z'; ++c)
    fold[static_cast<size_t>(c)] = static_cast<uint8_t>(c - 'A' + 'a');
  for (const LetterPair& p : kAccentedPairs) fold[p.capital] = p.small;
  return fold;
}

constexpr Folding kBlanksFolded = BlanksFolded();
constexpr Folding kCaseFolded = CaseFolded();

bool StandsAt(ConstCellGrid cells, std::string_view text, int row, int col, const Folding& fold) {
  const auto cellsOfRow = cells.Row(row).subspan(static_cast<size_t>(col - 1), text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (fold[cellsOfRow[i].ch] != fold[static_cast<uint8_t>(text[i])]) return false;
  }
  return true;
}

}  // namespace

std::optional<TextMatch> FindText(ConstCellGrid cells, std::string_view text, int row, int col,
                                  SearchWay way, LetterCase letters, SearchStart from) {
  const int width = cells.Cols();
  const auto length = static_cast<int>(text.size());
  if (text.empty() || length > width || cells.Rows() == 0) return std::nullopt;
  const Folding& fold = letters == LetterCase::Ignored ? kCaseFolded : kBlanksFolded;
  // Cells counted from 0 along the rows; the search walks them once round from the start.
  const int64_t total = static_cast<int64_t>(cells.Rows()) * width;
  const int64_t start = static_cast<int64_t>(row - 1) * width + (col - 1);
  const int64_t step = way == SearchWay::Forward ? 1 : -1;
  // Only where the whole text fits before the row's end.
  const int lastStart = width - length + 1;
  // Beyond the start, the walk round ends on the start itself.
  const int64_t first = from == SearchStart::Here ? 0 : 1;
  for (int64_t n = first; n < total + first; ++n) {
    const int64_t walked = start + step * n;
    const int64_t at = (walked % total + total) % total;
    const int r = static_cast<int>(at / width) + 1;
    const int c = static_cast<int>(at % width) + 1;
    if (c > lastStart || !StandsAt(cells, text, r, c, fold)) continue;
    return TextMatch{r, c, walked < 0 || walked >= total};
  }
  return std::nullopt;
}

}  // namespace mosaikon
