#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace mosaikon {

// One character cell of the text screen: code-page-437 character, then its attribute
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct ScreenCell {
  uint8_t ch = 0x20;
  uint8_t attr = 0x07;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

using TextAttribute = uint8_t;

// A 16-bit attribute argument with bit 15 set writes characters and keeps the colours.
constexpr uint16_t CharsOnly = 0xFFFF;

inline bool IsCharsOnly(uint16_t attrWord) {
  return (attrWord & 0x8000) != 0;
}

// Screen size of the one text mode this program runs in.
constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kScreenCells = kScreenRows * kScreenCols;
// The rows above the last hold the picture; the last row is the status and prompt row.
constexpr int kPictureRows = kScreenRows - 1;
constexpr int kPictureCells = kPictureRows * kScreenCols;

// Index of the cell at row, col (1-based) of a full screen; a place off the screen throws.
inline size_t CellIndex(int row, int col) {
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) {
    throw std::out_of_range("no such cell");
  }
  return static_cast<size_t>((row - 1) * kScreenCols + col - 1);
}

}  // namespace mosaikon
