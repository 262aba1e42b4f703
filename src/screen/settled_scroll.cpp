#include "screen/settled_scroll.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace mosaikon {

namespace {

// Division rounding down, also for a negative dividend.
struct FloorDiv {
  FloorDiv(int value, int by) : quotient(value / by), rest(value % by) {
    if (rest < 0) {
      rest += by;
      --quotient;
    }
  }
  int quotient;
  int rest;
};

// Where one scroll up takes the value cell x of the area gets from: a number of rows below
// it (x counted from the area's first cell: row i = x / width, offset o). The rows of the walk that
// cover x reach it from the lowest up; each moves its source a row down, and the next row up meets
// it two rows further into its cols. So it moves once for each row met inside the cols, no more
// often than there are rows above, and only while the source lies a row above the cells'
// end. Each of these bounds is a base, plus one on the offsets before a cut.
class MovesUp {
 public:
  MovesUp(int cellCount, int width, int top, int rows, int cols)
      : width_(width),
        rows_(rows),
        even_(cols, 2 * width),
        odd_(cols - width, 2 * width),
        source_(cellCount - width - top, width) {}

  // The offsets of row i at which the count may change (past the end when none does).
  std::array<int, 2> Cuts(int i) const {
    return {Chain(i).rest < width_ ? Chain(i).rest : width_,
            source_.rest < width_ ? source_.rest : width_};
  }

  // How far (in cells) from cell x the value it takes lies.
  int Source(int i, int o) const { return Rows(i, o) * width_; }

 private:
  int Rows(int i, int o) const {
    if (rows_ < 2) return 0;
    const int above = std::min(i, rows_ - 2);
    const FloorDiv chain = Chain(i);
    const int covered = chain.quotient - (i - above) / 2 + (o < chain.rest ? 1 : 0);
    const int inside = source_.quotient - i + (o < source_.rest ? 1 : 0);
    return std::max(0, std::min({above + 1, covered, inside}));
  }

  // Rows from the area's last on are met that many rows into the cols already: cols less
  // that many rows, counted two rows at a time.
  const FloorDiv& Chain(int i) const { return (i - std::min(i, rows_ - 2)) % 2 ? odd_ : even_; }

  int width_;
  int rows_;
  FloorDiv even_;
  FloorDiv odd_;
  FloorDiv source_;
};

// Where one scroll down takes the value cell x gets from. Each row of the walk copies the
// row above into itself cell by cell from its start, so where it is wider than the row its
// cells repeat the row above its first cell; the topmost row that covers x (none above the
// target's second row) decides, and x takes the cell of the row above that row's start, in
// the same column.
class MovesDown {
 public:
  MovesDown(int width, int top, int rows, int cols)
      : width_(width), rows_(rows), top_(top, width), cols_(cols, width) {}

  std::array<int, 2> Cuts(int) const { return {cols_.rest, top_.rest ? width_ - top_.rest : 0}; }

  int Source(int i, int o) const {
    if (rows_ < 2) return 0;
    // The topmost row of the walk (the second on) whose cols reach x; x is never past the
    // last row's.
    const int topmost = std::max(1, i - cols_.quotient + (o >= cols_.rest ? 1 : 0));
    if (topmost > i) return 0;
    // The row starts there, or at the target's second row when it begins above it (a cell
    // of the target's first row is left alone).
    const int targetRow = top_.quotient + i + (o + top_.rest >= width_ ? 1 : 0);
    const int rowsIn = top_.quotient + topmost < 1 ? targetRow - 1 : i - topmost;
    return -(rowsIn + 1) * width_;
  }

 private:
  int width_;
  int rows_;
  FloorDiv top_;
  FloorDiv cols_;
};

// The area settled: each cell takes the settled value of the cell its one scroll takes it
// from, and those lie in rows further on in the scroll's direction, done first, so only
// finished ones are read; then the cells of the blanked row are blanked.
template <typename Moves>
void Settle(std::span<ScreenCell> cells, int width, int top, int rows, int cols, uint16_t attr,
            bool up, const Moves& moves) {
  const int count = static_cast<int>(cells.size());
  const int lo = std::max(0, -top);
  const int hi = std::min((rows - 1) * width + cols, count - top);
  if (hi <= lo) return;
  const int blank0 = up ? (rows - 1) * width : 0;
  const int blank1 = blank0 + cols;
  // Cell x of the area is cells[top + x]; x runs over the part that lies in the cells.
  ScreenCell* const base = cells.data();
  const int firstRow = up ? (hi - 1) / width : lo / width;
  const int lastRow = up ? lo / width : (hi - 1) / width;
  for (int i = firstRow;; i += up ? -1 : 1) {
    const int first = std::max(i * width, lo);
    const int last = std::min(i * width + width, hi);
    const std::array<int, 2> cuts = moves.Cuts(i);
    const std::array<int, 4> bounds{0, std::min(cuts[0], cuts[1]), std::max(cuts[0], cuts[1]),
                                    width};
    for (size_t s = 0; s + 1 < bounds.size(); ++s) {
      const int a = std::max(i * width + bounds[s], first);
      const int b = std::min(i * width + bounds[s + 1], last);
      if (a >= b) continue;
      // A run of one row or less from a row or more away: the two never overlap.
      if (const int from = moves.Source(i, a - i * width); from != 0) {
        std::memcpy(base + top + a, base + top + a + from,
                    sizeof(ScreenCell) * static_cast<size_t>(b - a));
      }
    }
    for (int x = top + std::max(blank0, first); x < top + std::min(blank1, last); ++x) {
      base[x].ch = ' ';
      if (!IsCharsOnly(attr)) base[x].attr = static_cast<uint8_t>(attr);
    }
    if (i == lastRow) break;
  }
}

}  // namespace

bool ScrollSettled(std::span<ScreenCell> cells, int width, int top, int rows, int cols,
                   uint16_t attr, int times, bool up) {
  const int count = static_cast<int>(cells.size());
  if (width < 1 || rows < 1 || cols < 1 || count < 1) return false;
  // Every move takes a cell a row or more on, inside the area.
  if (times <= ((rows - 1) * width + cols - 1) / width) return false;
  if (up) {
    Settle(cells, width, top, rows, cols, attr, true, MovesUp(count, width, top, rows, cols));
  } else {
    Settle(cells, width, top, rows, cols, attr, false, MovesDown(width, top, rows, cols));
  }
  return true;
}

}  // namespace mosaikon
