#include "editor/undo_history.h"

#include <algorithm>
#include <cstring>

namespace mosaikon {

namespace {
constexpr size_t kRowBytes = kScreenCols * sizeof(ScreenCell);
}

void UndoHistory::Reset() {
  std::copy_n(screen_.Cells().begin(), base_.size(), base_.begin());
  steps_.clear();
  done_ = 0;
  runRow_ = 0;
}

void UndoHistory::Boundary(int typingRow, Place cursor) {
  // A run of typing changed its own row and no other.
  const int onlyRow = runRow_;
  runRow_ = typingRow;
  if (limit_ == 0) return;
  Record(pending_, cursor, onlyRow);
  pending_ = cursor;
}

void UndoHistory::EndStep(int row, int col) {
  runRow_ = 0;
  if (limit_ == 0) return;
  Record({row, col}, {row, col});
}

void UndoHistory::Record(Place before, Place after, int onlyRow) {
  const ScreenCell* now = screen_.Cells().data();
  Step step;
  const int firstRow = onlyRow > 0 ? onlyRow - 1 : 0;
  const int endRow = onlyRow > 0 ? onlyRow : kRows;
  for (int r = firstRow; r < endRow; ++r) {
    const ScreenCell* n = now + r * kScreenCols;
    const ScreenCell* b = base_.data() + r * kScreenCols;
    if (std::memcmp(n, b, kRowBytes) == 0) continue;
    int first = 0;
    while (n[first] == b[first]) ++first;
    int last = kScreenCols - 1;
    while (n[last] == b[last]) --last;
    step.runs.push_back({static_cast<uint8_t>(r), static_cast<uint8_t>(first),
                         static_cast<uint8_t>(last - first + 1)});
  }
  if (step.runs.empty()) return;
  step.runs.shrink_to_fit();
  size_t cells = 0;
  for (const Run& run : step.runs) cells += run.count;
  step.cells.reserve(cells);
  for (const Run& run : step.runs) {
    const size_t at = static_cast<size_t>(run.row * kScreenCols + run.col);
    step.cells.insert(step.cells.end(), base_.begin() + at, base_.begin() + at + run.count);
    std::copy_n(now + at, run.count, base_.begin() + at);
  }
  step.before = before;
  step.after = after;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back(std::move(step));
  if (steps_.size() > limit_) steps_.pop_front();
  done_ = steps_.size();
}

void UndoHistory::Swap(Step& step) {
  ScreenCell* page = screen_.Cells().data();
  ScreenCell* stored = step.cells.data();
  for (const Run& run : step.runs) {
    const size_t at = static_cast<size_t>(run.row * kScreenCols + run.col);
    std::swap_ranges(page + at, page + at + run.count, stored);
    std::copy_n(page + at, run.count, base_.data() + at);
    stored += run.count;
  }
}

std::optional<UndoHistory::Place> UndoHistory::Undo() {
  if (done_ == 0) return std::nullopt;
  Step& step = steps_[--done_];
  Swap(step);
  return step.before;
}

std::optional<UndoHistory::Place> UndoHistory::Redo() {
  if (done_ == steps_.size()) return std::nullopt;
  Step& step = steps_[done_++];
  Swap(step);
  return step.after;
}

size_t UndoHistory::StoredBytes() const {
  size_t bytes = 0;
  for (const Step& s : steps_) {
    bytes +=
        sizeof(Step) + s.runs.capacity() * sizeof(Run) + s.cells.capacity() * sizeof(ScreenCell);
  }
  return bytes;
}

}  // namespace mosaikon
