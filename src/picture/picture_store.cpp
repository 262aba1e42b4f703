#include "picture/picture_store.h"

#include <algorithm>

#include "picture/cell_frames.h"

namespace mosaikon {

std::string PictureStore::ImageBytes() const {
  std::string bytes;
  bytes.reserve(Size() * 2);
  for (const ScreenCell& cell : Cells()) {
    bytes.push_back(static_cast<char>(cell.ch));
    bytes.push_back(static_cast<char>(cell.attr));
  }
  return bytes;
}

void PictureStore::KeepOnly(int first, int last) {
  first_ = std::max(first, 1);
  last_ = last;
  band_ = true;
  Reset();
}

size_t PictureStore::FitCells() {
  kept_ = band_ ? static_cast<size_t>(std::max(0, std::min(last_, height_) - first_ + 1))
                : static_cast<size_t>(height_);
  // In a store that keeps only some rows, the row that those not kept share comes first.
  return Shared() + kept_ * Cols();
}

void PictureStore::Grow(ScreenCell blank) {
  const size_t was = cells_.size();
  const size_t cells = FitCells();
  if (cells <= was) {
    cells_.resize(cells);
    return;
  }
  // Filled from a copy of blank: resize(cells, blank) reads it again for every cell.
  cells_.resize(cells);
  std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(was), cells_.end(), blank);
}

void PictureStore::Reset(ScreenCell blank, int cols) {
  ++revision_;
  ++newPictures_;
  height_ = kPictureRows;
  width_ = std::clamp(cols, 1, kMaxCols);
  mixed_ = false;
  cells_.assign(FitCells(), blank);
}

bool PictureStore::GrowTo(int rows, ScreenCell blank) {
  const bool fits = rows <= kMaxRows;
  rows = std::min(rows, kMaxRows);
  if (rows <= height_) return fits;
  ++revision_;
  height_ = rows;
  // Loads grow a row at a time: the vector's own doubling keeps that linear.
  Grow(blank);
  return fits;
}

void PictureStore::Resize(int rows, ScreenCell blank) {
  ++revision_;
  height_ = std::clamp(rows, kPictureRows, kMaxRows);
  Grow(blank);
}

void PictureStore::SetWidth(int cols, ScreenCell blank) {
  cols = std::clamp(cols, 1, kMaxCols);
  if (cols == width_) return;
  ++revision_;
  // In place: a wide picture is never there twice.
  Reframe(cells_, CellFrame{height_, width_}, CellFrame{height_, cols}, blank);
  width_ = cols;
}

void PictureStore::Fill(int row, int col, int rows, int cols, uint8_t attr, uint8_t ch) {
  // Rows not kept take nothing.
  const int top = std::max(row, first_);
  const int bottom = std::min(row + rows - 1, first_ + static_cast<int>(Kept()) - 1);
  const int left = std::max(col, 1);
  const int right = std::min(col + cols - 1, width_);
  ++revision_;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) Row(r)[static_cast<size_t>(c - 1)] = ScreenCell{ch, attr};
  }
}

void PictureStore::Scroll(int row, int col, int rows, int cols, int times, bool up) {
  const int top = std::max(row, 1);
  const int bottom = std::min(row + rows - 1, height_);
  const int left = std::max(col, 1);
  const int right = std::min(col + cols - 1, width_);
  if (top > bottom || left > right) return;
  ++revision_;
  // What moves between rows kept and rows not kept is not known here.
  if (!Keeps(top) || !Keeps(bottom)) {
    if (top < first_ + static_cast<int>(Kept()) && bottom >= first_) mixed_ = true;
    return;
  }
  const auto width = static_cast<size_t>(right - left + 1);
  // Past the height of the area every further scroll leaves the same blanks.
  times = std::min(times, bottom - top + 1);
  for (int t = 0; t < times; ++t) {
    if (up) {
      for (int r = top; r < bottom; ++r) {
        std::copy_n(Row(r + 1).begin() + left - 1, width, Row(r).begin() + left - 1);
      }
    } else {
      for (int r = bottom; r > top; --r) {
        std::copy_n(Row(r - 1).begin() + left - 1, width, Row(r).begin() + left - 1);
      }
    }
    const int freed = up ? bottom : top;
    for (int c = left; c <= right; ++c) Row(freed)[static_cast<size_t>(c - 1)].ch = ' ';
  }
}

void PictureStore::ShiftRows(int from, bool up, ScreenCell blank) {
  if (from < 1 || from > height_) return;
  ++revision_;
  const auto cols = static_cast<std::ptrdiff_t>(width_);
  const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(from - 1) * cols;
  const auto end = cells_.begin() + static_cast<std::ptrdiff_t>(Size());
  if (up) {
    std::copy(begin + cols, end, begin);
    std::fill(end - cols, end, blank);
  } else {
    std::copy_backward(begin, end - cols, end);
    std::fill(begin, begin + cols, blank);
  }
}

}  // namespace mosaikon
