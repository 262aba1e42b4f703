#include "editor/undo_history.h"

#include <algorithm>
#include <cstring>

namespace mosaikon {

namespace {

constexpr size_t kRowBytes = kScreenCols * sizeof(ScreenCell);
// Rows are compared four cells (eight bytes) at a time, then cell by cell inside the word.
constexpr int kWordCells = 4;
static_assert(kScreenCols % kWordCells == 0 && sizeof(ScreenCell) * kWordCells == 8);

uint64_t Word(const ScreenCell* cells, int at) {
  uint64_t w;
  std::memcpy(&w, cells + at, sizeof w);
  return w;
}

// The first and last cells where two rows that differ differ.
int FirstDifference(const ScreenCell* a, const ScreenCell* b) {
  int at = 0;
  while (Word(a, at) == Word(b, at)) at += kWordCells;
  while (a[at] == b[at]) ++at;
  return at;
}
int LastDifference(const ScreenCell* a, const ScreenCell* b) {
  int at = kScreenCols - kWordCells;
  while (Word(a, at) == Word(b, at)) at -= kWordCells;
  at += kWordCells - 1;
  while (a[at] == b[at]) --at;
  return at;
}

}  // namespace

UndoHistory::UndoHistory(Screen& screen)
    : ownStore_(std::make_unique<PictureStore>()),
      ownView_(std::make_unique<PictureView>(screen, *ownStore_)),
      view_(*ownView_) {
  view_.TakeScreen();
  Reset();
}

void UndoHistory::Reset() {
  base_ = view_.Snapshot();
  revision_ = view_.Store().Revision();
  lastTop_ = view_.Top();
  steps_.clear();
  bytes_ = 0;
  done_ = 0;
  runRow_.reset();
  unchanged_ = false;
}

void UndoHistory::Boundary(std::optional<int> typingRow, Place cursor) {
  // A run of typing changed its own row and no other.
  const std::optional<int> onlyRow = runRow_;
  runRow_ = typingRow;
  const bool unchanged = unchanged_;
  unchanged_ = false;
  if (limit_ == 0) return;
  const Place now = InPicture(cursor);
  if (!unchanged) Record(pending_, now, onlyRow);
  pending_ = now;
}

void UndoHistory::EndStep(int row, int col) {
  runRow_.reset();
  unchanged_ = false;
  if (limit_ == 0) return;
  const Place now = InPicture({row, col});
  Record(now, now);
}

void UndoHistory::Record(Place before, Place after, std::optional<int> onlyRow) {
  PictureStore& store = view_.Store();
  const int top = view_.Top();
  const bool oneRow = onlyRow && top == lastTop_ && store.Revision() == revision_ &&
                      store.Cells().size() == base_.size();
  if (oneRow) {
    // Only the typing run's row can differ: only it goes back into the picture.
    view_.SettleRow(*onlyRow);
  } else {
    view_.Settle();
  }
  if (store.Cells().size() != base_.size()) {
    // A picture of another height (a load) is where undoing stops.
    Reset();
    pending_ = after;
    return;
  }
  // Rows that can differ: all after an operation on the whole picture, those the view
  // showed since the last look, or only the typing run's.
  int firstRow = 0;
  int endRow = store.Height();
  if (store.Revision() == revision_) {
    firstRow = std::min(top, lastTop_) - 1;
    endRow = std::max(top, lastTop_) - 1 + kPictureRows;
    if (onlyRow && top == lastTop_) {
      firstRow = top + *onlyRow - 2;
      endRow = firstRow + 1;
    }
  }
  revision_ = store.Revision();
  lastTop_ = top;
  const ScreenCell* now = store.Cells().data();
  Step step;
  std::vector<Run> runs;
  size_t found = 0;
  for (int r = firstRow; r < endRow; ++r) {
    const ScreenCell* n = now + static_cast<size_t>(r) * kScreenCols;
    const ScreenCell* b = base_.data() + static_cast<size_t>(r) * kScreenCols;
    if (std::memcmp(n, b, kRowBytes) == 0) continue;
    const int first = FirstDifference(n, b);
    const int last = LastDifference(n, b);
    const Run run{r, static_cast<uint8_t>(first), static_cast<uint8_t>(last - first + 1)};
    // The first run waits outside the vector: a step of one run allocates nothing.
    if (found++ == 0) {
      step.run = run;
      continue;
    }
    if (runs.empty()) runs.push_back(step.run);
    runs.push_back(run);
  }
  if (found == 0) return;
  if (found > 1 || step.run.count > Step::kInlineCells) {
    if (runs.empty()) runs.push_back(step.run);
    runs.shrink_to_fit();
    step.runs = std::move(runs);
    size_t cells = 0;
    for (const Run& run : step.runs) cells += run.count;
    step.cells.resize(cells);
  }
  ScreenCell* stored = step.Cells();
  for (const Run& run : step.Runs()) {
    const auto at =
        static_cast<std::ptrdiff_t>(static_cast<size_t>(run.row) * kScreenCols + run.col);
    stored = std::copy_n(base_.begin() + at, run.count, stored);
    std::copy_n(now + at, run.count, base_.begin() + at);
  }
  step.before = before;
  step.after = after;
  while (steps_.size() > done_) {
    bytes_ -= BytesOf(steps_.back());
    steps_.pop_back();
  }
  bytes_ += BytesOf(step);
  steps_.push_back(std::move(step));
  // The oldest go first; the newest stays, however large (a whole picture is at most
  // kMaxRows rows, well under the bound).
  while (steps_.size() > limit_ || (bytes_ > kByteLimit && steps_.size() > 1)) {
    bytes_ -= BytesOf(steps_.front());
    steps_.pop_front();
  }
  done_ = steps_.size();
}

UndoHistory::Place UndoHistory::Swap(Step& step, Place at) {
  view_.Settle();
  ScreenCell* picture = view_.Store().Cells().data();
  ScreenCell* stored = step.Cells();
  for (const Run& run : step.Runs()) {
    const size_t cell = static_cast<size_t>(run.row) * kScreenCols + run.col;
    std::swap_ranges(picture + cell, picture + cell + run.count, stored);
    std::copy_n(picture + cell, run.count, base_.data() + cell);
    stored += run.count;
  }
  // The view goes to where the step happened, unless that is on the screen already.
  int top = view_.Top();
  if (at.row < top || at.row >= top + kPictureRows) top = at.row - kPictureRows / 2;
  view_.ShowFrom(top);
  lastTop_ = view_.Top();
  return {at.row - view_.Top() + 1, at.col};
}

std::optional<UndoHistory::Place> UndoHistory::Undo() {
  if (done_ == 0) return std::nullopt;
  Step& step = steps_[--done_];
  return Swap(step, step.before);
}

std::optional<UndoHistory::Place> UndoHistory::Redo() {
  if (done_ == steps_.size()) return std::nullopt;
  Step& step = steps_[done_++];
  return Swap(step, step.after);
}

size_t UndoHistory::BytesOf(const Step& s) {
  return sizeof(Step) + s.runs.capacity() * sizeof(Run) + s.cells.capacity() * sizeof(ScreenCell);
}

}  // namespace mosaikon
