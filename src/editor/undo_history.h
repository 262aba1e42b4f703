#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "screen/cell.h"
#include "screen/screen.h"
#include "state/undo_steps.h"

namespace mosaikon {

// Undo and redo for rows 1-24. The history keeps a copy of the picture as it stood after
// the last step; at each step boundary the rows that differ from it are stored as runs of
// their old cells. Undoing swaps those cells with the screen's, which leaves the step
// holding what redo needs, so a step costs only the cells it changed (a whole picture is
// under 4,000 bytes) and typing within a run costs one comparison a key.
class UndoHistory : public UndoSteps {
 public:
  static constexpr size_t kDefaultLimit = 1000;
  static constexpr int kRows = 24;

  struct Place {
    int row = 1;
    int col = 1;
    friend bool operator==(const Place&, const Place&) = default;
  };

  explicit UndoHistory(Screen& screen) : screen_(screen) { Reset(); }

  // Forgets every step; the picture as it is now is where undoing stops.
  void Reset();
  // From now on keeps at most steps steps, the oldest dropped first; 0 keeps none (undo
  // off). Forgets the steps so far.
  void SetLimit(size_t steps) {
    limit_ = steps;
    Reset();
  }

  // Before each key acts, with the loop cursor. typingRow is the row a typed character goes
  // to, 0 for any other key: characters typed one after another on one row are one step.
  void BeforeKey(int typingRow, Place cursor) {
    if (typingRow != 0 && typingRow == runRow_) return;
    Boundary(typingRow, cursor);
  }
  void EndStep(int row, int col) override;

  // Take back the last step, or do again the last one taken back; the place to put the
  // cursor, or nothing when there is no such step (and then nothing has changed).
  std::optional<Place> Undo();
  std::optional<Place> Redo();

  size_t UndoCount() const { return done_; }
  size_t RedoCount() const { return steps_.size() - done_; }
  // Bytes of cells and runs the steps hold.
  size_t StoredBytes() const;

 private:
  // A stretch of changed cells in one row; its cells follow the previous run's in cells.
  struct Run {
    uint8_t row;  // 0-based
    uint8_t col;
    uint8_t count;
  };
  struct Step {
    std::vector<Run> runs;
    std::vector<ScreenCell> cells;
    Place before;  // the cursor when the step began: where undo puts it
    Place after;   // and when it ended: where redo puts it
  };
  using Picture = std::array<ScreenCell, kRows * kScreenCols>;

  void Boundary(int typingRow, Place cursor);
  // Stores what differs from base_ as a step and brings base_ up to date; onlyRow (1-24)
  // when nothing else can have changed, 0 to look at every row.
  void Record(Place before, Place after, int onlyRow = 0);
  void Swap(Step& step);

  Screen& screen_;
  size_t limit_ = kDefaultLimit;
  Picture base_{};
  std::deque<Step> steps_;
  size_t done_ = 0;  // steps_[0, done_) are applied, the rest can be redone
  int runRow_ = 0;   // row of the characters being typed, 0 when not typing
  Place pending_;    // the cursor when the step now being made began
};

}  // namespace mosaikon
