#pragma once
#include <algorithm>
#include <vector>

#include "picture/cell_grid.h"
#include "picture/picture_fingerprint.h"
#include "picture/picture_store.h"
#include "screen/screen.h"

namespace mosaikon {

// Rows 1-24 of the screen as a view onto the picture: 24 rows from a top row and 80 columns
// from a left column. While the editor runs, the screen holds the truth for the cells it
// shows; this is the one place that keeps the store in step with it: Settle() takes the
// screen's cells into the store, and everything that reads or changes the whole picture goes
// through a member here that settles first and shows the picture's cells again after.
class PictureView {
 public:
  PictureView(Screen& screen, PictureStore& store) : screen_(screen), store_(store) {}

  // The store as it was last settled; loads draw into it and then show it (ShowFrom).
  PictureStore& Store() { return store_; }
  const PictureStore& Store() const { return store_; }
  // The store with the screen's cells in it.
  const PictureStore& Current() {
    Settle();
    return store_;
  }
  int Height() const { return store_.Height(); }
  int Width() const { return store_.Width(); }
  // The picture row on screen row 1, and the picture column on screen column 1.
  int Top() const { return top_; }
  int Left() const { return left_; }
  // The highest top row and the highest left column there are.
  int LastTop() const { return store_.Height() - kPictureRows + 1; }
  int LastLeft() const { return std::max(1, store_.Width() - kScreenCols + 1); }
  // The picture row of screen row, and the picture column of screen column.
  int PictureRow(int screenRow) const { return top_ + screenRow - 1; }
  int PictureCol(int screenCol) const { return left_ + screenCol - 1; }
  // How many of the screen's columns show the picture: 80, or fewer for a narrow one.
  int ShownCols() const { return std::min(kScreenCols, store_.Width() - left_ + 1); }
  bool Tall() const { return store_.Height() > kPictureRows; }
  bool Wide() const { return store_.Width() > kScreenCols; }

  // The screen's cells into the store.
  void Settle();
  // Only screen row (1-24), when no other can have changed.
  void SettleRow(int row);
  // The screen's cells settled, then the view from top and left (kept within the picture)
  // shown; whether it moved.
  bool ScrollTo(int top) { return ScrollTo(top, left_); }
  bool ScrollTo(int top, int left);
  // A new picture of 24 rows from what the screen shows now, the view at its top left.
  void TakeScreen();
  // The view from top and left (kept within the picture) as the store holds it, shown on
  // the screen without settling the screen's cells first: after the store was changed.
  void ShowFrom(int top, int left) {
    top_ = top;
    left_ = left;
    CopyIn();
  }
  void ShowFrom(int top) { ShowFrom(top, left_); }
  void ShowFromTop() { ShowFrom(1, 1); }

  // Runs edit on every row of the picture as a change to the whole picture (settled first,
  // shown again afterwards); gives what edit gives.
  template <typename Edit>
  auto EditWhole(Edit edit) {
    Settle();
    const auto result = edit(store_.Grid());
    store_.NoteChanged();
    CopyIn();
    return result;
  }
  // Runs edit on the whole picture row of screen row (1-24), as a span of Width() cells, as
  // a change to the picture: the screen's row settled first, shown again afterwards.
  template <typename Edit>
  void EditRow(int screenRow, Edit edit) {
    SettleRow(screenRow);
    edit(store_.Row(PictureRow(screenRow)));
    store_.NoteChanged();
    CopyInRow(screenRow);
  }
  // One cell of the picture (row and column from 1): the screen's where it shows, the
  // store's elsewhere.
  ScreenCell CellAt(int row, int col) const;
  // Writes one cell: on the screen where it shows, else into the store as a change, so a
  // brush reaches the cells beyond the screen without settling the view.
  void SetCell(int row, int col, ScreenCell cell);
  // The whole picture row of screen row with the screen's cells in it, as one copy.
  std::vector<ScreenCell> RowNow(int screenRow) const;
  // Alt-I (down) and Alt-Y (up) from the picture row of screen row: every row below moves,
  // not only those on the screen.
  void ShiftRows(int screenRow, bool up, ScreenCell blank);
  // The last row and the last column that hold something other than blank (blanks on
  // black hold nothing either); 0 when none does.
  int LastRowHolding(ScreenCell blank);
  int LastColHolding(ScreenCell blank);
  // The picture made rows high and cols wide, new cells blank; the view kept within it.
  void Reshape(int rows, int cols, ScreenCell blank);

  // The whole picture with the screen's cells in it, as one copy.
  std::vector<ScreenCell> Snapshot() const;
  // A 128-bit hash of the picture's size and cells, with the screen's cells in it: what
  // tells a change from the picture as it was without a copy of it.
  PictureFingerprint Fingerprint() const;

 private:
  void WriteBack();
  void CopyIn();
  void CopyInRow(int row);
  bool Shows(int row, int col) const {
    return row >= top_ && row < top_ + kPictureRows && col >= left_ && col < left_ + ShownCols();
  }
  void KeepWithin() {
    top_ = std::clamp(top_, 1, LastTop());
    left_ = std::clamp(left_, 1, LastLeft());
  }

  Screen& screen_;
  PictureStore& store_;
  int top_ = 1;
  int left_ = 1;
};

}  // namespace mosaikon
