#include "picture/picture_view.h"

#include <algorithm>

namespace mosaikon {

namespace {
constexpr size_t kViewCells = static_cast<size_t>(kPictureCells);
}

void PictureView::WriteBack() {
  top_ = std::clamp(top_, 1, LastTop());
  std::copy_n(screen_.Cells().begin(), kViewCells, store_.Row(top_).begin());
}

void PictureView::WriteBackRow(int row) {
  const auto from = screen_.Cells().begin() + static_cast<std::ptrdiff_t>(row - 1) * kScreenCols;
  std::copy_n(from, kScreenCols, store_.Row(PictureRow(row)).begin());
}

void PictureView::CopyIn() {
  top_ = std::clamp(top_, 1, LastTop());
  std::copy_n(store_.Row(top_).begin(), kViewCells, screen_.Cells().begin());
}

bool PictureView::ScrollTo(int top) {
  top = std::clamp(top, 1, LastTop());
  if (top == top_) return false;
  WriteBack();
  top_ = top;
  CopyIn();
  return true;
}

void PictureView::TakeScreen() {
  store_.Reset();
  top_ = 1;
  WriteBack();
}

std::vector<ScreenCell> PictureView::Snapshot() const {
  std::vector<ScreenCell> cells(store_.Cells().begin(), store_.Cells().end());
  const size_t at = static_cast<size_t>(top_ - 1) * kScreenCols;
  std::copy_n(screen_.Cells().begin(), kViewCells, cells.begin() + static_cast<std::ptrdiff_t>(at));
  return cells;
}

bool PictureView::Matches(const std::vector<ScreenCell>& snapshot) const {
  if (snapshot.size() != store_.Cells().size()) return false;
  const size_t at = static_cast<size_t>(top_ - 1) * kScreenCols;
  const auto cells = store_.Cells();
  return std::equal(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(at),
                    snapshot.begin()) &&
         std::equal(screen_.Cells().begin(), screen_.Cells().begin() + kViewCells,
                    snapshot.begin() + static_cast<std::ptrdiff_t>(at)) &&
         std::equal(cells.begin() + static_cast<std::ptrdiff_t>(at + kViewCells), cells.end(),
                    snapshot.begin() + static_cast<std::ptrdiff_t>(at + kViewCells));
}

}  // namespace mosaikon
