#include "paint/flood_region.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace mosaikon {
namespace {

// A region at a row's end goes no further: the cell after column 80 in memory is column 1 of
// the next row, which is not beside it. The same from column 1 back to the row above.
TEST(FloodRegion, RowEndsAreEdgesNotWraps) {
  constexpr int kWidth = 80, kHeight = 3;
  struct Case {
    const char* what;
    int x, y;
    std::set<int> open;  // the places that may be filled
    std::set<int> filled;
  };
  const auto at = [](int x, int y) { return y * kWidth + x; };
  const Case cases[] = {
      {"from column 80", 79, 0, {at(79, 0), at(0, 1)}, {at(79, 0)}},
      {"from column 1", 0, 1, {at(79, 0), at(0, 1)}, {at(0, 1)}},
      {"down column 80",
       79,
       0,
       {at(79, 0), at(79, 1), at(79, 2), at(0, 1), at(0, 2)},
       {at(79, 0), at(79, 1), at(79, 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int> region =
        FloodRegion(kWidth, kHeight, c.x, c.y, [&](int index) { return c.open.contains(index); });
    EXPECT_EQ(std::set<int>(region.begin(), region.end()), c.filled);
  }
}

}  // namespace
}  // namespace mosaikon
