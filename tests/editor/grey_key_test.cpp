/*
 * Checks that a grey arrow key moves the cursor without changing the picture.
 */
#include <gtest/gtest.h>

#include "cli/headless.h"

namespace mosaikon {
namespace {

TEST(GreyKeys, AGreyArrowMovesTheCursorRatherThanTypingAlpha) {
  Headless h;
  h.app.text().SetLoopCursor(5, 5);
  h.app.screen().SetCursor(5, 5);
  const ScreenCell before = h.Cell(5, 5);
  // High byte 0x48 is Up's scan code; low byte 0xE0 would type as alpha.
  h.Press(0x48E0);
  EXPECT_EQ(h.CursorRow(), 4);
  EXPECT_EQ(h.CursorCol(), 5);
  EXPECT_EQ(h.Cell(5, 5), before);
  EXPECT_EQ(h.Cell(4, 5), before);
}

}  // namespace
}  // namespace mosaikon
