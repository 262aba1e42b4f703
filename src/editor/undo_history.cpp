#include "editor/undo_history.h"

#include <algorithm>
#include <cstring>

namespace mosaikon {

namespace {

// Rows are compared four cells (eight bytes) at a time, then cell by cell inside the word.
constexpr int kWordCells = 4;
static_assert(sizeof(ScreenCell) * kWordCells == 8);

uint64_t Word(const ScreenCell* cells, int at) {
  uint64_t w;
  std::memcpy(&w, cells + at, sizeof w);
  return w;
}

// The first and last cells where two rows of cols cells that differ differ.
int FirstDifference(const ScreenCell* a, const ScreenCell* b, int cols) {
  int at = 0;
  while (at + kWordCells <= cols && Word(a, at) == Word(b, at)) at += kWordCells;
  while (a[at] == b[at]) ++at;
  return at;
}
int LastDifference(const ScreenCell* a, const ScreenCell* b, int cols) {
  int end = cols;
  while (end >= kWordCells && Word(a, end - kWordCells) == Word(b, end - kWordCells)) {
    end -= kWordCells;
  }
  int at = end - 1;
  while (a[at] == b[at]) --at;
  return at;
}

size_t CellOf(int row, int col, int cols) {
  return static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col);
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
  steps_.clear();
  bytes_ = 0;
  done_ = 0;
  runRow_.reset();
  unchanged_ = false;
  Rebase();
}

void UndoHistory::Rebase() {
  const PictureStore& store = view_.Current();
  const auto cells = store.Cells();
  // The old copy goes before the new one is made: never two copies of a large picture.
  if (base_.size() != cells.size()) std::vector<ScreenCell>().swap(base_);
  base_.assign(cells.begin(), cells.end());
  frame_ = {store.Height(), store.Width()};
  revision_ = store.Revision();
  pictures_ = store.NewPictures();
  lastTop_ = view_.Top();
  lastLeft_ = view_.Left();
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
  const bool sameView = top == lastTop_ && view_.Left() == lastLeft_;
  const CellFrame frame{store.Height(), store.Width()};
  const bool oneRow = onlyRow && sameView && store.Revision() == revision_ && frame == frame_;
  if (oneRow) {
    // Only the typing run's row can differ: only it goes back into the picture.
    view_.SettleRow(*onlyRow);
  } else {
    view_.Settle();
  }
  Step step;
  if (frame != frame_) {
    if (store.NewPictures() != pictures_) {
      // A new picture of another size (a load) is where undoing stops.
      Reset();
      pending_ = after;
      return;
    }
    // A change of size: the cells cut off are kept, base_ takes the new size, and the runs
    // below hold what else changed. New cells are most likely what the picture's last
    // cell is now.
    auto reshape = std::make_unique<Reshape>();
    reshape->from = frame_;
    reshape->to = frame;
    reshape->fill = store.Row(frame.rows).back();
    reshape->cut = CellsOutside(base_, frame_, frame);
    Reframe(base_, frame_, frame, reshape->fill);
    frame_ = frame;
    step.reshape = std::move(reshape);
  }
  // Rows that can differ: all after an operation on the whole picture, those the view
  // showed since the last look, or only the typing run's.
  int firstRow = 0;
  int endRow = frame.rows;
  if (store.Revision() == revision_) {
    firstRow = std::min(top, lastTop_) - 1;
    endRow = std::min(frame.rows, std::max(top, lastTop_) - 1 + kPictureRows);
    if (oneRow) {
      firstRow = top + *onlyRow - 2;
      endRow = firstRow + 1;
    }
  }
  revision_ = store.Revision();
  pictures_ = store.NewPictures();
  lastTop_ = top;
  lastLeft_ = view_.Left();
  const int cols = frame.cols;
  const auto rowBytes = static_cast<size_t>(cols) * sizeof(ScreenCell);
  const ScreenCell* now = store.Cells().data();
  std::vector<Run> runs;
  size_t found = 0;
  size_t cells = 0;
  for (int r = firstRow; r < endRow; ++r) {
    const ScreenCell* n = now + CellOf(r, 0, cols);
    const ScreenCell* b = base_.data() + CellOf(r, 0, cols);
    if (std::memcmp(n, b, rowBytes) == 0) continue;
    const int first = FirstDifference(n, b, cols);
    const int last = LastDifference(n, b, cols);
    const Run run{r, static_cast<uint16_t>(first), static_cast<uint16_t>(last - first + 1)};
    cells += run.count;
    // The first run waits outside the vector: a step of one run allocates nothing.
    if (found++ == 0) {
      step.run = run;
      continue;
    }
    if (runs.empty()) runs.push_back(step.run);
    runs.push_back(run);
  }
  if (found == 0 && !step.reshape) return;
  const size_t cut = step.reshape ? step.reshape->cut.size() : 0;
  if ((cells + cut) * sizeof(ScreenCell) > kByteLimit) {
    // Larger than all the steps may be: this change is where undoing stops.
    Reset();
    pending_ = after;
    return;
  }
  // A reshape alone keeps an empty run.
  if (found > 1 || step.run.count > Step::kInlineCells) {
    if (runs.empty()) runs.push_back(step.run);
    runs.shrink_to_fit();
    step.runs = std::move(runs);
    step.cells.resize(cells);
  }
  ScreenCell* stored = step.Cells();
  for (const Run& run : step.Runs()) {
    const auto at = static_cast<std::ptrdiff_t>(CellOf(run.row, run.col, cols));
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
  // The oldest go first; the newest stays.
  while (steps_.size() > limit_ || (bytes_ > kByteLimit && steps_.size() > 1)) {
    bytes_ -= BytesOf(steps_.front());
    steps_.pop_front();
  }
  done_ = steps_.size();
}

void UndoHistory::SwapRuns(Step& step) {
  const int cols = frame_.cols;
  ScreenCell* picture = view_.Store().Cells().data();
  ScreenCell* stored = step.Cells();
  for (const Run& run : step.Runs()) {
    const size_t cell = CellOf(run.row, run.col, cols);
    std::swap_ranges(picture + cell, picture + cell + run.count, stored);
    std::copy_n(picture + cell, run.count, base_.data() + cell);
    stored += run.count;
  }
}

void UndoHistory::ReshapeTo(const Reshape& reshape, bool undo) {
  const CellFrame from = undo ? reshape.to : reshape.from;
  const CellFrame to = undo ? reshape.from : reshape.to;
  // The store itself: the screen is shown again once the whole step is done.
  PictureStore& store = view_.Store();
  store.SetWidth(to.cols, reshape.fill);
  if (to.rows != store.Height()) store.Resize(to.rows, reshape.fill);
  Reframe(base_, from, to, reshape.fill);
  frame_ = to;
  if (undo) {
    PutBackOutside(view_.Store().Cells(), to, from, reshape.cut);
    PutBackOutside(base_, to, from, reshape.cut);
  }
}

UndoHistory::Place UndoHistory::Swap(Step& step, bool undo, Place at) {
  view_.Settle();
  // A reshape comes before the runs when done, after them when taken back.
  if (step.reshape && !undo) ReshapeTo(*step.reshape, undo);
  SwapRuns(step);
  if (step.reshape && undo) ReshapeTo(*step.reshape, undo);
  view_.Store().NoteChanged();
  // The view goes to where the step happened, unless that is on the screen already.
  int top = view_.Top();
  int left = view_.Left();
  if (at.row < top || at.row >= top + kPictureRows) top = at.row - kPictureRows / 2;
  if (at.col < left || at.col >= left + kScreenCols) left = at.col - kScreenCols / 2;
  view_.ShowFrom(top, left);
  revision_ = view_.Store().Revision();
  lastTop_ = view_.Top();
  lastLeft_ = view_.Left();
  return {std::clamp(at.row - view_.Top() + 1, 1, kPictureRows),
          std::clamp(at.col - view_.Left() + 1, 1, view_.ShownCols())};
}

std::optional<UndoHistory::Place> UndoHistory::Undo() {
  if (done_ == 0) return std::nullopt;
  Step& step = steps_[--done_];
  return Swap(step, true, step.before);
}

std::optional<UndoHistory::Place> UndoHistory::Redo() {
  if (done_ == steps_.size()) return std::nullopt;
  Step& step = steps_[done_++];
  return Swap(step, false, step.after);
}

size_t UndoHistory::BytesOf(const Step& s) {
  size_t bytes =
      sizeof(Step) + s.runs.capacity() * sizeof(Run) + s.cells.capacity() * sizeof(ScreenCell);
  if (s.reshape) bytes += sizeof(Reshape) + s.reshape->cut.capacity() * sizeof(ScreenCell);
  return bytes;
}

}  // namespace mosaikon
