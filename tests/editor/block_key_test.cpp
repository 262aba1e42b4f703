#include <gtest/gtest.h>

#include "cli/headless.h"

namespace mosaikon {
namespace {

// Alt-B runs the block command; the loop redraws the status row and puts the cursor back.
TEST(BlockKey, CopiesAndRepairsTheStatusRowAndTheCursor) {
  Headless h;
  h.Type("abc\rdef");
  h.keys.Push({key::AltB, key::Up, key::Home, ' ', key::Down, key::Right, ' ', 'c'});
  h.keys.Push({key::Right, key::Right, key::Right, key::Right, key::Enter});
  h.Run();
  EXPECT_EQ(h.Text(1, 1, 6), "abc ab");
  EXPECT_EQ(h.Text(2, 1, 6), "def de");
  EXPECT_EQ(h.CursorRow(), 2);
  EXPECT_EQ(h.CursorCol(), 4);
  EXPECT_EQ(h.Text(25, 2, 8), "( 2, 4)");
  EXPECT_EQ(h.Text(25, 34, 38), "Set:1");
  EXPECT_EQ(h.app.screen().GetCursorShape(), h.app.screen().Video().underlineShape);
  // Typing goes on where it was.
  h.Type("g");
  EXPECT_EQ(h.Text(2, 1, 6), "defgde");
}

TEST(BlockKey, EscapeLeavesThePictureAndTypesNothing) {
  Headless h;
  h.Type("xy");
  const auto before = h.app.screen().Cells();
  h.keys.Push({key::AltB, ' ', key::Right, 'm', key::Esc});
  h.Run();
  for (int i = 0; i < 24 * 80; ++i) ASSERT_EQ(h.app.screen().Cells()[i], before[i]) << i;
  EXPECT_EQ(h.CursorCol(), 3);
  EXPECT_EQ(h.app.windows().TopIndex(), 0);
}

}  // namespace
}  // namespace mosaikon
