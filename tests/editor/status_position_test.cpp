// The position on the status row is formatted by hand for speed; it must read exactly as
// printf's "(%2d,%2d)" does, for every position and for numbers beyond the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/headless.h"

namespace mosaikon {
namespace {

TEST(StatusPositionTest, ReadsAsPrintfWould) {
  Headless editor;
  for (int row : {-5, 0, 1, 9, 10, 24, 25, 99, 100, 255}) {
    for (int col = -1; col <= 101; ++col) {
      char expected[16];
      std::snprintf(expected, sizeof expected, "(%2d,%2d)", row, col);
      editor.app.status().ShowPosition(row, col);
      const std::string shown =
          editor.Text(25, 2, 1 + static_cast<int>(std::string(expected).size()));
      ASSERT_EQ(shown, expected) << row << "," << col;
    }
  }
}

}  // namespace
}  // namespace mosaikon
