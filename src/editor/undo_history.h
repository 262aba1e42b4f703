#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "picture/cell_frames.h"
#include "picture/picture_store.h"
#include "picture/picture_view.h"
#include "screen/cell.h"
#include "screen/screen.h"
#include "state/undo_steps.h"

namespace mosaikon {

// Undo and redo for every cell of the picture, at any height and width. The history keeps a
// copy of the picture as it stood after the last step; at each step boundary the rows that
// differ from it are stored as runs of their old cells. Only rows that can have changed are
// compared: the screen's, those the view passed over, or all of them after an operation on
// the whole picture. A change of height or width is a step too: it keeps the cells it cut
// off. Undoing swaps those cells with the picture's, which leaves the step holding what redo
// needs, and brings the view to where the step happened; so a step costs only the cells it
// changed and typing within a run costs one comparison a key. A new picture of another size
// (a load) is where undoing stops.
class UndoHistory : public UndoSteps {
 public:
  static constexpr size_t kDefaultLimit = 1000;
  // What the steps may hold at most: 1,000 changes of a whole 80 x 24 picture fit twice
  // over; on a larger picture the oldest changes go sooner, and a change larger than this
  // alone is where undoing stops.
  static constexpr size_t kByteLimit = 8u << 20;

  // A cursor place: the screen row and column where it is handed in and out, the picture's
  // inside.
  struct Place {
    int row = 1;
    int col = 1;
    friend bool operator==(const Place&, const Place&) = default;
  };

  // Over the screen's rows 1-24 alone.
  explicit UndoHistory(Screen& screen);
  // Over every row of the picture the screen shows part of.
  explicit UndoHistory(PictureView& view) : view_(view) { Reset(); }

  // Forgets every step; the picture as it is now is where undoing stops.
  void Reset();
  // From now on keeps at most steps steps, the oldest dropped first; 0 keeps none (undo
  // off). Forgets the steps so far.
  void SetLimit(size_t steps) {
    limit_ = steps;
    Reset();
  }

  // Before each key acts, with the loop cursor. typingRow is the row a typed character goes
  // to, none for any other key: characters typed one after another on one row are one step.
  void BeforeKey(std::optional<int> typingRow, Place cursor) {
    if (typingRow && typingRow == runRow_) return;
    Boundary(typingRow, cursor);
  }
  // Before a key that only moves the cursor or the view: the step before it ends as at any
  // key, and as this one leaves the picture as it is, the next key compares nothing.
  void BeforeMoveKey(Place cursor) {
    BeforeKey(std::nullopt, cursor);
    unchanged_ = true;
  }
  void EndStep(int row, int col) override;

  // Take back the last step, or do again the last one taken back; the place to put the
  // cursor, or nothing when there is no such step (and then nothing has changed).
  std::optional<Place> Undo();
  std::optional<Place> Redo();

  size_t UndoCount() const { return done_; }
  size_t RedoCount() const { return steps_.size() - done_; }
  // Bytes of cells and runs the steps hold.
  size_t StoredBytes() const { return bytes_; }

 private:
  // A stretch of changed cells in one row; its cells follow the previous run's in cells.
  struct Run {
    int32_t row;  // picture row, 0-based
    uint16_t col;
    uint16_t count;
  };
  // A change of the picture's size: from the size before to the size after, the cells it
  // cut off, and what the new cells were before the step's runs changed them.
  struct Reshape {
    CellFrame from;
    CellFrame to;
    ScreenCell fill;
    std::vector<ScreenCell> cut;
  };
  struct Step {
    // A step of one short run (a typed character, a cell drawn) keeps it here, with no
    // allocation; larger ones keep their runs and cells on the heap.
    static constexpr size_t kInlineCells = 8;
    Run run{};
    std::array<ScreenCell, kInlineCells> few{};
    std::vector<Run> runs;
    std::vector<ScreenCell> cells;
    std::unique_ptr<Reshape> reshape;  // applied before the runs
    Place before;  // the cursor when the step began (picture row): where undo puts it
    Place after;   // and when it ended: where redo puts it

    bool Inline() const { return runs.empty(); }
    std::span<const Run> Runs() const { return Inline() ? std::span(&run, 1) : std::span(runs); }
    ScreenCell* Cells() { return Inline() ? few.data() : cells.data(); }
  };

  static size_t BytesOf(const Step& step);
  void Boundary(std::optional<int> typingRow, Place cursor);
  // Stores what differs from base_ as a step and brings base_ up to date; onlyRow (1-24)
  // when nothing else on the screen can have changed, none to look at every row it shows.
  void Record(Place before, Place after, std::optional<int> onlyRow = std::nullopt);
  // Takes the step back (undo) or does it again, and shows where it happened: the screen
  // place of at.
  Place Swap(Step& step, bool undo, Place at);
  // The step's runs swapped with the picture's cells.
  void SwapRuns(Step& step);
  // The picture and base_ made of size to, the cells a reshape cut off put back.
  void ReshapeTo(const Reshape& reshape, bool undo);
  // base_ as the picture is now; the steps so far forgotten.
  void Rebase();
  Place InPicture(Place onScreen) const {
    return {view_.PictureRow(onScreen.row), view_.PictureCol(onScreen.col)};
  }

  // Without a picture around it, a history keeps one of its own over the screen.
  std::unique_ptr<PictureStore> ownStore_;
  std::unique_ptr<PictureView> ownView_;
  PictureView& view_;
  size_t limit_ = kDefaultLimit;
  std::vector<ScreenCell> base_;
  CellFrame frame_;        // base_'s size
  uint64_t revision_ = 0;  // the store's when base_ was last brought up to date
  uint64_t pictures_ = 0;  // and its count of new pictures
  int lastTop_ = 1;        // and the view's top row
  int lastLeft_ = 1;       // and left column
  std::deque<Step> steps_;
  size_t bytes_ = 0;           // what steps_ hold, as StoredBytes counts it
  size_t done_ = 0;            // steps_[0, done_) are applied, the rest can be redone
  std::optional<int> runRow_;  // row of the characters being typed, none when not typing
  bool unchanged_ = false;     // nothing has changed since the last look
  Place pending_;              // the cursor when the step now being made began
};

}  // namespace mosaikon
