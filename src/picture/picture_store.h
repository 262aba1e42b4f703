#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "picture/cell_grid.h"
#include "screen/cell.h"

namespace mosaikon {

// The picture as rows of Width() cells, from the 24 a screen shows up to kMaxRows, and from
// 1 column up to kMaxCols (80 unless told otherwise). Rows and columns are numbered from 1
// and are full integers: nothing here wraps at 8 bits.
class PictureStore {
 public:
  static constexpr int kMaxRows = 10000;
  static constexpr int kMaxCols = 1000;
  // What a new row holds: the blank a cleared screen has.
  static constexpr ScreenCell kBlank{' ', 0x0F};

  PictureStore() { Reset(); }
  // Keeps the cells of rows first..last alone from now on, through every Reset (and starts
  // a new picture, as Reset does): a picture read back a band of rows at a time. The other
  // rows still count in Height(), but what is written to them is dropped and what is read
  // from them is anything. Only a load's operations (Reset, GrowTo, Row, Fill, Scroll) are
  // meant for such a store; Cells() holds the rows it keeps.
  void KeepOnly(int first, int last);

  int Height() const { return height_; }
  int Width() const { return width_; }
  // The cells of a row 1..Height().
  std::span<ScreenCell> Row(int row) { return {cells_.data() + At(row), Cols()}; }
  std::span<const ScreenCell> Row(int row) const { return {cells_.data() + At(row), Cols()}; }
  // Every cell, row after row.
  std::span<const ScreenCell> Cells() const { return {cells_.data() + Shared(), Kept() * Cols()}; }
  std::span<ScreenCell> Cells() { return {cells_.data() + Shared(), Kept() * Cols()}; }
  // Whether the row's cells are kept: every row's, but in a store that keeps only some.
  bool Keeps(int row) const {
    return static_cast<size_t>(static_cast<unsigned>(row - first_)) < Kept();
  }
  // Whether cells of a row not kept may have moved into a kept one since the Reset (a scroll
  // across the edge of the rows kept, or a reader that said so): the rows kept are then not
  // what the whole picture would hold.
  bool Mixed() const { return mixed_; }
  void NoteMixed() { mixed_ = true; }
  // Every row, as the rows type the edits and the writers take.
  CellGrid Grid() { return CellGrid{Cells(), width_}; }
  ConstCellGrid Grid() const { return ConstCellGrid{Cells(), width_}; }
  // Every cell as a screen image holds it: character, then attribute.
  std::string ImageBytes() const;

  // Counts the changes made through the operations below (not through Row() or Cells()):
  // what has it moved on since a reader last looked.
  uint64_t Revision() const { return revision_; }
  // A change made through Cells() counts as one of them.
  void NoteChanged() { ++revision_; }
  // Counts the Resets: a new picture rather than a change of this one.
  uint64_t NewPictures() const { return newPictures_; }

  // 24 rows of width cols of blank, nothing beyond.
  void Reset(ScreenCell blank = kBlank, int cols = kScreenCols);
  // Grows to rows (never shrinks), new rows in blank; false when rows is beyond the limit,
  // which it then grows to.
  bool GrowTo(int rows, ScreenCell blank = kBlank);
  // Exactly rows rows (24 to the limit), new ones in blank.
  void Resize(int rows, ScreenCell blank);
  // Exactly cols columns (1 to the limit): every cell keeps its row and column, those past
  // the new width go, new ones are blank.
  void SetWidth(int cols, ScreenCell blank);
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
  // The last column with such a cell in any row; 0 when none has one.
  template <typename Holds>
  int LastColWith(Holds holds) const {
    int last = 0;
    for (int row = 1; row <= height_; ++row) {
      const auto cells = Row(row);
      for (int col = width_; col > last; --col) {
        if (holds(cells[static_cast<size_t>(col - 1)])) {
          last = col;
          break;
        }
      }
    }
    return last;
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
  size_t Cols() const { return static_cast<size_t>(width_); }
  size_t Size() const { return static_cast<size_t>(height_) * Cols(); }
  // How many rows keep their cells, from first_ on.
  size_t Kept() const { return kept_; }
  // Where a store that keeps only some rows has the row that those it does not keep share:
  // before the rows kept.
  size_t Shared() const { return band_ ? Cols() : 0; }
  // Where a row's cells start.
  size_t At(int row) const {
    const auto kept = static_cast<size_t>(static_cast<unsigned>(row - first_));
    return kept < kept_ ? kept * Cols() + Shared() : 0;
  }
  // How many cells there are to be at the height, the rows kept counted anew.
  size_t FitCells();
  // The cells brought to the height, new ones in blank.
  void Grow(ScreenCell blank);

  std::vector<ScreenCell> cells_;
  // The rows kept: first_ to last_ as far as the height goes (every row, unless told).
  int first_ = 1;
  int last_ = kMaxRows;
  bool band_ = false;
  size_t kept_ = 0;
  bool mixed_ = false;
  int height_ = 0;
  int width_ = kScreenCols;
  uint64_t revision_ = 0;
  uint64_t newPictures_ = 0;
};

}  // namespace mosaikon
