#include "picture/cell_frames.h"

#include <gtest/gtest.h>

#include <vector>

namespace mosaikon {
namespace {

std::vector<ScreenCell> Numbered(CellFrame frame) {
  std::vector<ScreenCell> cells;
  for (int r = 0; r < frame.rows; ++r) {
    for (int c = 0; c < frame.cols; ++c) {
      cells.push_back(ScreenCell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
    }
  }
  return cells;
}

// Every way a size can change: each cell kept stays at its row and column, the new ones are
// the fill, and putting back what was cut off after the way back gives the cells again.
TEST(CellFrames, ReframingKeepsEachCellAndTheCutOnesComeBack) {
  const ScreenCell fill{'.', 0x77};
  const CellFrame sizes[] = {{3, 4}, {5, 4}, {3, 7}, {5, 7}, {2, 2}, {6, 1}, {1, 9}};
  for (const CellFrame from : sizes) {
    for (const CellFrame to : sizes) {
      SCOPED_TRACE(testing::Message()
                   << from.rows << "x" << from.cols << " to " << to.rows << "x" << to.cols);
      const std::vector<ScreenCell> original = Numbered(from);
      const std::vector<ScreenCell> cut = CellsOutside(original, from, to);
      std::vector<ScreenCell> cells = original;
      Reframe(cells, from, to, fill);
      ASSERT_EQ(cells.size(), static_cast<size_t>(to.rows * to.cols));
      size_t outside = 0;
      for (int r = 0; r < from.rows; ++r) {
        for (int c = 0; c < from.cols; ++c) outside += r >= to.rows || c >= to.cols;
      }
      EXPECT_EQ(cut.size(), outside);
      for (int r = 0; r < to.rows; ++r) {
        for (int c = 0; c < to.cols; ++c) {
          const ScreenCell want = r < from.rows && c < from.cols
                                      ? ScreenCell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)}
                                      : fill;
          ASSERT_EQ(cells[static_cast<size_t>(r * to.cols + c)], want) << r << "," << c;
        }
      }
      Reframe(cells, to, from, fill);
      PutBackOutside(cells, from, to, cut);
      EXPECT_EQ(cells, original);
    }
  }
}

}  // namespace
}  // namespace mosaikon
