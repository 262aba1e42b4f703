/*
 * Copies cells between the screen and the part of the picture it shows, WriteBack towards the
 * store and CopyIn towards the screen. Members that change the whole picture write back first,
 * change the store or the view's position, then copy in; skipping the first step would lose what
 * was drawn since the last settling. The const readers leave the store as it is and lay the
 * screen's cells over a copy, or over the stream of cells being hashed.
 */
#include "picture/picture_view.h"

#include <algorithm>
#include <array>

namespace mosaikon {

namespace {

// A blank on black, or the blank new cells are given, holds nothing.
bool HoldsSomething(const ScreenCell& cell, ScreenCell blank) {
  // The 0x70 bits are the background: a space in 0x1F counts as something, a space in 0x07 does
  // not.
  return cell != blank &&
         ((cell.ch != ' ' && cell.ch != 0 && cell.ch != 0xFF) || (cell.attr & 0x70) != 0);
}

}  // namespace

void PictureView::Settle() {
  WriteBack();
}

void PictureView::WriteBack() {
  // The store may have become smaller since the view was placed, so the view is brought within it
  // before any row is reached.
  KeepWithin();
  // At exactly 80 columns KeepWithin leaves left_ at 1, so the 24 rows lie in the store without
  // gaps.
  if (store_.Width() == kScreenCols) {
    // The screen's rows are the picture's, one run of cells.
    std::copy_n(screen_.Cells().begin(), kPictureCells, store_.Row(top_).begin());
    return;
  }
  const auto cols = static_cast<size_t>(ShownCols());
  for (int r = 1; r <= kPictureRows; ++r) {
    const auto from = screen_.Cells().begin() + static_cast<std::ptrdiff_t>(r - 1) * kScreenCols;
    std::copy_n(from, cols, store_.Row(PictureRow(r)).begin() + left_ - 1);
  }
}

void PictureView::SettleRow(int row) {
  const auto from = screen_.Cells().begin() + static_cast<std::ptrdiff_t>(row - 1) * kScreenCols;
  std::copy_n(from, static_cast<size_t>(ShownCols()),
              store_.Row(PictureRow(row)).begin() + left_ - 1);
}

void PictureView::CopyIn() {
  KeepWithin();
  if (store_.Width() == kScreenCols) {
    std::copy_n(store_.Row(top_).begin(), kPictureCells, screen_.Cells().begin());
    return;
  }
  for (int r = 1; r <= kPictureRows; ++r) CopyInRow(r);
}

void PictureView::CopyInRow(int r) {
  // A picture 60 columns wide gives 60 here, and screen columns 61 to 80 become blanks.
  const int cols = ShownCols();
  const auto to = screen_.Cells().begin() + static_cast<std::ptrdiff_t>(r - 1) * kScreenCols;
  const auto row = store_.Row(PictureRow(r));
  std::copy_n(row.begin() + left_ - 1, cols, to);
  // Right of a narrow picture: nothing of it, blanks the painter marks as outside.
  std::fill(to + cols, to + kScreenCols, PictureStore::kBlank);
}

ScreenCell PictureView::CellAt(int row, int col) const {
  if (Shows(row, col)) return screen_.CellAt(row - top_ + 1, col - left_ + 1);
  return store_.Row(row)[static_cast<size_t>(col - 1)];
}

void PictureView::SetCell(int row, int col, ScreenCell cell) {
  // A cell on the screen reaches the store at the next settling, and the store's revision does not
  // count it here.
  if (Shows(row, col)) {
    screen_.CellAt(row - top_ + 1, col - left_ + 1) = cell;
    return;
  }
  store_.Row(row)[static_cast<size_t>(col - 1)] = cell;
  store_.NoteChanged();
}

std::vector<ScreenCell> PictureView::RowNow(int screenRow) const {
  const auto row = store_.Row(PictureRow(screenRow));
  std::vector<ScreenCell> cells(row.begin(), row.end());
  const auto from =
      screen_.Cells().begin() + static_cast<std::ptrdiff_t>(screenRow - 1) * kScreenCols;
  std::copy_n(from, ShownCols(), cells.begin() + left_ - 1);
  return cells;
}

bool PictureView::ScrollTo(int top, int left) {
  top = std::clamp(top, 1, LastTop());
  left = std::clamp(left, 1, LastLeft());
  // A view that stays put returns before settling, so the store may still lack the screen's latest
  // cells.
  if (top == top_ && left == left_) return false;
  // Must come before top_ and left_ change, or the screen's cells would land at the new position.
  WriteBack();
  top_ = top;
  left_ = left;
  CopyIn();
  return true;
}

void PictureView::TakeScreen() {
  // The reset makes the store 24 by 80, so WriteBack then replaces every cell of it.
  store_.Reset();
  top_ = 1;
  left_ = 1;
  WriteBack();
}

void PictureView::ShiftRows(int screenRow, bool up, ScreenCell blank) {
  WriteBack();
  store_.ShiftRows(PictureRow(screenRow), up, blank);
  CopyIn();
}

int PictureView::LastRowHolding(ScreenCell blank) {
  WriteBack();
  return store_.LastRowWith(
      [blank](const ScreenCell& cell) { return HoldsSomething(cell, blank); });
}

int PictureView::LastColHolding(ScreenCell blank) {
  WriteBack();
  return store_.LastColWith(
      [blank](const ScreenCell& cell) { return HoldsSomething(cell, blank); });
}

void PictureView::Reshape(int rows, int cols, ScreenCell blank) {
  WriteBack();
  store_.SetWidth(cols, blank);
  // Resize counts a change even at the same height, so it is called only for a new one; SetWidth
  // checks this for itself.
  if (rows != store_.Height()) store_.Resize(rows, blank);
  CopyIn();
}

std::vector<ScreenCell> PictureView::Snapshot() const {
  std::vector<ScreenCell> cells(store_.Cells().begin(), store_.Cells().end());
  CellGrid grid{cells, store_.Width()};
  const int cols = std::min(kScreenCols, store_.Width() - left_ + 1);
  for (int r = 1; r <= kPictureRows && PictureRow(r) <= store_.Height(); ++r) {
    const auto from = screen_.Cells().begin() + static_cast<std::ptrdiff_t>(r - 1) * kScreenCols;
    std::copy_n(from, cols, grid.Row(PictureRow(r)).begin() + left_ - 1);
  }
  return cells;
}

PictureFingerprint PictureView::Fingerprint() const {
  FingerprintHasher hash;
  // The size goes in first, so the same run of cells cut into rows of another width hashes
  // differently.
  hash.Add(std::array{store_.Height(), store_.Width()});
  const ConstCellGrid now = store_.Grid();
  const int shown = std::min(kPictureRows, store_.Height() - top_ + 1);
  // Rows off the screen as the store holds them, those on it with the screen's cells.
  const auto rows = [&](int first, int count) {
    const auto width = static_cast<size_t>(now.width);
    if (count > 0)
      hash.Add(now.cells.subspan(static_cast<size_t>(first - 1) * width,
                                 static_cast<size_t>(count) * width));
  };
  rows(1, top_ - 1);
  const auto at = static_cast<size_t>(left_ - 1);
  const auto cols = static_cast<size_t>(ShownCols());
  // Each shown row goes in as three pieces: with width 100 and left_ 15, 14 cells from the store,
  // 80 from the screen and 6 from the store.
  for (int r = 0; r < shown; ++r) {
    const auto row = now.Row(top_ + r);
    hash.Add(row.first(at));
    hash.Add(std::span(screen_.Cells().data() + static_cast<size_t>(r) * kScreenCols, cols));
    hash.Add(row.subspan(at + cols));
  }
  // With height 50 and top_ 11, this is 16 rows from row 35.
  rows(top_ + shown, store_.Height() - top_ - shown + 1);
  return hash.Result();
}

}  // namespace mosaikon
