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

// How many rows down one scroll takes the value cell x of the area gets (x counted from the
// area's first cell: row i = x / width, offset o). The rows of the walk that cover x reach
// it from the lowest up; each moves its source a row down, and the next row up meets it two
// rows further into its cols. So it moves once for each row met inside the cols, no more
// often than there are rows above, and only while the source lies a row above the cells'
// end. Each of these bounds is a base, plus one on the offsets before a cut.
class Moves {
 public:
  Moves(int cellCount, int width, int top, int rows, int cols)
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

  int At(int i, int o) const {
    if (rows_ < 2) return 0;
    const int above = std::min(i, rows_ - 2);
    const FloorDiv chain = Chain(i);
    const int covered = chain.quotient - (i - above) / 2 + (o < chain.rest ? 1 : 0);
    const int inside = source_.quotient - i + (o < source_.rest ? 1 : 0);
    return std::max(0, std::min({above + 1, covered, inside}));
  }

 private:
  // Rows from the area's last on are met that many rows into the cols already: cols less
  // that many rows, counted two rows at a time.
  const FloorDiv& Chain(int i) const { return (i - std::min(i, rows_ - 2)) % 2 ? odd_ : even_; }

  int width_;
  int rows_;
  FloorDiv even_;
  FloorDiv odd_;
  FloorDiv source_;
};

}  // namespace

bool ScrollUpSettled(std::span<ScreenCell> cells, int width, int top, int rows, int cols,
                     uint16_t attr, int times) {
  const int count = static_cast<int>(cells.size());
  if (width < 1 || rows < 1 || cols < 1 || count < 1) return false;
  const int reach = (rows - 1) * width + cols;
  if (times <= (reach - 1) / width) return false;
  // Each cell takes the settled value of the cell it moves to, and those lie in lower rows:
  // rows done from the bottom up read only finished ones.
  const int lo = std::max(0, -top);
  const int hi = std::min(reach, count - top);
  const int blank0 = (rows - 1) * width;
  const int blank1 = blank0 + cols;
  const Moves moves(count, width, top, rows, cols);
  // Cell x of the area is cells[top + x]; x runs over the part that lies in the cells.
  ScreenCell* const base = cells.data();
  for (int i = (hi - 1) / width; hi > lo && i >= lo / width; --i) {
    const int first = std::max(i * width, lo);
    const int last = std::min(i * width + width, hi);
    std::array<int, 4> bounds{0, 0, 0, width};
    const std::array<int, 2> cuts = moves.Cuts(i);
    bounds[1] = std::min(cuts[0], cuts[1]);
    bounds[2] = std::max(cuts[0], cuts[1]);
    for (size_t s = 0; s + 1 < bounds.size(); ++s) {
      const int a = std::max(i * width + bounds[s], first);
      const int b = std::min(i * width + bounds[s + 1], last);
      if (a >= b) continue;
      const int m = moves.At(i, a - i * width);
      // A run of one row or less from m rows below: the two never overlap.
      if (m > 0) {
        std::memcpy(base + top + a, base + top + a + m * width,
                    sizeof(ScreenCell) * static_cast<size_t>(b - a));
      }
    }
    const int a = std::max(blank0, first);
    const int b = std::min(blank1, last);
    for (int x = top + a; x < top + b; ++x) {
      base[x].ch = ' ';
      if (!IsCharsOnly(attr)) base[x].attr = static_cast<uint8_t>(attr);
    }
  }
  return true;
}

}  // namespace mosaikon
