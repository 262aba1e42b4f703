#include "platform/row_moves.h"

#include <algorithm>
#include <vector>

namespace mosaikon {

std::optional<RowMove> BestRowMove(std::span<const LineState> state, int lineCells, int minGain) {
  const int count = static_cast<int>(state.size());
  std::optional<RowMove> best;
  int bestGain = minGain;
  const auto matches = [&](int i, int by) {
    const LineState& from = state[static_cast<size_t>(i - by)];
    return from.shownKnown && from.shown == state[static_cast<size_t>(i)].wanted;
  };
  // The hashes' low halves side by side, so that a distance with no line to move is passed
  // over in one sweep; a line it takes for a match by mistake is looked at again below.
  std::vector<uint32_t> halves(static_cast<size_t>(count) * 2);
  uint32_t* const wanted = halves.data();
  uint32_t* const shown = wanted + count;
  for (int i = 0; i < count; ++i) {
    wanted[i] = static_cast<uint32_t>(state[static_cast<size_t>(i)].wanted);
    shown[i] = static_cast<uint32_t>(state[static_cast<size_t>(i)].shown);
  }
  for (int by = -(count - 1); by < count; ++by) {
    if (by == 0) continue;
    const int first = std::max(0, by);
    const int last = std::min(count, count + by);  // lines i with i - by inside
    uint32_t any = 0;
    for (int i = first; i < last; ++i) any |= shown[i - by] == wanted[i] ? 1u : 0u;
    if (any == 0) continue;
    for (int s = first; s < last;) {
      if (!matches(s, by)) {
        ++s;
        continue;
      }
      int e = s;
      int gain = 0;
      while (e < last && matches(e, by)) gain += state[static_cast<size_t>(e++)].cost;
      // The lines the move leaves blank: above the run going down, below it going up.
      const int blankFrom = by > 0 ? s - by : e;
      const int blankTo = by > 0 ? s : e - by;
      for (int x = blankFrom; x < blankTo; ++x) {
        gain -= lineCells - state[static_cast<size_t>(x)].cost;
      }
      if (gain > bestGain) {
        bestGain = gain;
        best = by > 0 ? RowMove{s - by, e - 1, by} : RowMove{s, e - 1 - by, by};
      }
      s = e;
    }
  }
  return best;
}

}  // namespace mosaikon
