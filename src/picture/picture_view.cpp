#include "picture/picture_view.h"

#include <algorithm>

namespace mosaikon {

namespace {

// A blank on black, or the blank new cells are given, holds nothing.
bool HoldsSomething(const ScreenCell& cell, ScreenCell blank) {
  return cell != blank &&
         ((cell.ch != ' ' && cell.ch != 0 && cell.ch != 0xFF) || (cell.attr & 0x70) != 0);
}

}  // namespace

void PictureView::Settle() {
  WriteBack();
}

void PictureView::WriteBack() {
  KeepWithin();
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
  const int cols = ShownCols();
  for (int r = 1; r <= kPictureRows; ++r) {
    const auto to = screen_.Cells().begin() + static_cast<std::ptrdiff_t>(r - 1) * kScreenCols;
    const auto row = store_.Row(PictureRow(r));
    std::copy_n(row.begin() + left_ - 1, cols, to);
    // Right of a narrow picture: nothing of it, blanks the painter marks as outside.
    std::fill(to + cols, to + kScreenCols, PictureStore::kBlank);
  }
}

bool PictureView::ScrollTo(int top, int left) {
  top = std::clamp(top, 1, LastTop());
  left = std::clamp(left, 1, LastLeft());
  if (top == top_ && left == left_) return false;
  WriteBack();
  top_ = top;
  left_ = left;
  CopyIn();
  return true;
}

void PictureView::TakeScreen() {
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

bool PictureView::Matches(const std::vector<ScreenCell>& snapshot) const {
  if (snapshot.size() != store_.Cells().size()) return false;
  const ConstCellGrid kept{snapshot, store_.Width()};
  const ConstCellGrid now = store_.Grid();
  const int cols = std::min(kScreenCols, store_.Width() - left_ + 1);
  for (int r = 1; r <= store_.Height(); ++r) {
    const auto k = kept.Row(r);
    const auto n = now.Row(r);
    if (r < top_ || r >= top_ + kPictureRows) {
      if (!std::equal(n.begin(), n.end(), k.begin())) return false;
      continue;
    }
    const auto from = screen_.Cells().begin() + static_cast<std::ptrdiff_t>(r - top_) * kScreenCols;
    const auto at = static_cast<std::ptrdiff_t>(left_ - 1);
    if (!std::equal(n.begin(), n.begin() + at, k.begin()) ||
        !std::equal(from, from + cols, k.begin() + at) ||
        !std::equal(n.begin() + at + cols, n.end(), k.begin() + at + cols)) {
      return false;
    }
  }
  return true;
}

}  // namespace mosaikon
