#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "screen/cell.h"

namespace mosaikon {

// The picture as rows of 80 cells, from the 24 a screen shows up to kMaxRows. Rows are
// numbered from 1 and are full integers: nothing here wraps at 8 bits.
class PictureStore {
 public:
  static constexpr int kMaxRows = 10000;
  // What a new row holds: the blank a cleared screen has.
  static constexpr ScreenCell kBlank{' ', 0x0F};

  PictureStore() { Reset(); }

  int Height() const { return height_; }
  // The 80 cells of a row 1..Height().
  std::span<ScreenCell> Row(int row) {
    return {cells_.data() + static_cast<size_t>(row - 1) * kScreenCols,
            static_cast<size_t>(kScreenCols)};
  }
  std::span<const ScreenCell> Row(int row) const {
    return {cells_.data() + static_cast<size_t>(row - 1) * kScreenCols,
            static_cast<size_t>(kScreenCols)};
  }
  // Every cell, row after row.
  std::span<const ScreenCell> Cells() const { return {cells_.data(), Size()}; }
  std::span<ScreenCell> Cells() { return {cells_.data(), Size()}; }
  // Every cell as a screen image holds it: character, then attribute.
  std::string ImageBytes() const;

  // Counts the changes made through the operations below (not through Row() or Cells()):
  // what has it moved on since a reader last looked.
  uint64_t Revision() const { return revision_; }
  // A change made through Cells() counts as one of them.
  void NoteChanged() { ++revision_; }

  // 24 rows of blank, nothing beyond.
  void Reset(ScreenCell blank = kBlank);
  // Grows to rows (never shrinks), new rows in blank; false when rows is beyond the limit,
  // which it then grows to.
  bool GrowTo(int rows, ScreenCell blank = kBlank);
  // Exactly rows rows (24 to the limit), new ones in blank.
  void Resize(int rows, ScreenCell blank);
  // The last row with a cell for which holds(cell) is true; 0 when none has one.
  template <typename Holds>
  int LastRowWith(Holds holds) const {
    for (int row = height_; row >= 1; --row) {
      for (const ScreenCell& cell : Row(row)) {
        if (holds(cell)) return row;
      }
    }
    return 0;
  }

  // The rectangle of rows x cols from (row, col) in blanks of attr (or ch), cut at the
  // picture's edges.
  void Fill(int row, int col, int rows, int cols, uint8_t attr, uint8_t ch);
  // times scrolls of the rectangle by one row up (or down); the row freed each time becomes
  // blanks that keep the colours it had. Cut at the edges as Fill is.
  void Scroll(int row, int col, int rows, int cols, int times, bool up);

  // Rows from to the last moved down by one, row from then blank and the last row lost
  // (Alt-I); or, with up, row from lost, the rows below it moved up and the last row blank
  // (Alt-Y).
  void ShiftRows(int from, bool up, ScreenCell blank);

 private:
  size_t Size() const { return static_cast<size_t>(height_) * kScreenCols; }

  std::vector<ScreenCell> cells_;
  int height_ = 0;
  uint64_t revision_ = 0;
};

}  // namespace mosaikon
