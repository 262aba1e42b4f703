// The move search passes over distances by a sweep of the hashes' low halves; it must pick
// exactly the move that trying every run at every distance picks.
#include "platform/row_moves.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mosaikon {
namespace {

// Every run of matching lines at every distance, the first best kept.
std::optional<RowMove> EveryRun(const std::vector<LineState>& state, int lineCells, int minGain) {
  const int count = static_cast<int>(state.size());
  std::optional<RowMove> best;
  int bestGain = minGain;
  const auto matches = [&](int i, int by) {
    const LineState& from = state[static_cast<size_t>(i - by)];
    return from.shownKnown && from.shown == state[static_cast<size_t>(i)].wanted;
  };
  for (int by = -(count - 1); by < count; ++by) {
    if (by == 0) continue;
    const int first = std::max(0, by);
    const int last = std::min(count, count + by);
    for (int s = first; s < last; ++s) {
      if (!matches(s, by) || (s > first && matches(s - 1, by))) continue;
      int e = s;
      int gain = 0;
      while (e < last && matches(e, by)) gain += state[static_cast<size_t>(e++)].cost;
      const int blankFrom = by > 0 ? s - by : e;
      const int blankTo = by > 0 ? s : e - by;
      for (int x = blankFrom; x < blankTo; ++x)
        gain -= lineCells - state[static_cast<size_t>(x)].cost;
      if (gain > bestGain) {
        bestGain = gain;
        best = by > 0 ? RowMove{s - by, e - 1, by} : RowMove{s, e - 1 - by, by};
      }
    }
  }
  return best;
}

TEST(RowMoves, PicksWhatTryingEveryRunPicks) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 20000; ++trial) {
    const int count = 1 + static_cast<int>(rng() % 30);
    // Few distinct contents, so that runs and repeats are common; some hashes share their
    // low half with another's and some unknown lines keep a stale hash.
    const auto content = [&] {
      const uint64_t v = rng() % 6;
      return (rng() % 4 == 0 ? (v + 1) << 32 : v << 32) | (v & 3);
    };
    std::vector<LineState> state(static_cast<size_t>(count));
    for (LineState& st : state) {
      st.wanted = content();
      st.shown = content();
      st.shownKnown = rng() % 5 != 0;
      st.cost = st.shownKnown ? static_cast<int>(rng() % 81) : 80;
    }
    // A run moved as a whole now and then, as after a line inserted.
    if (count > 4 && rng() % 2 == 0) {
      const int by = rng() % 2 == 0 ? 1 : -2;
      for (int i = 2; i < count - 2; ++i) {
        state[static_cast<size_t>(i)].wanted = state[static_cast<size_t>(i - by)].shown;
      }
    }
    const int minGain = static_cast<int>(rng() % 40);
    const std::optional<RowMove> got = BestRowMove(state, 80, minGain);
    const std::optional<RowMove> want = EveryRun(state, 80, minGain);
    ASSERT_EQ(got.has_value(), want.has_value()) << "trial " << trial;
    if (!got) continue;
    EXPECT_EQ(got->top, want->top) << "trial " << trial;
    EXPECT_EQ(got->bottom, want->bottom) << "trial " << trial;
    EXPECT_EQ(got->by, want->by) << "trial " << trial;
  }
}

}  // namespace
}  // namespace mosaikon
