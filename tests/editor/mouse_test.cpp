#include <gtest/gtest.h>

#include "cli/headless.h"

namespace mosaikon {
namespace {

using A = MouseAction;
using B = MouseButton;

MouseEvent At(A action, B button, int row, int col) {
  MouseEvent e;
  e.action = action;
  e.button = button;
  e.row = row;
  e.col = col;
  return e;
}
MouseEvent Click(int row, int col) {
  return At(A::Press, B::Left, row, col);
}
MouseEvent Release(int row, int col) {
  return At(A::Release, B::Left, row, col);
}

class Mouse : public ::testing::Test {
 protected:
  Headless h;
};

TEST_F(Mouse, AClickPlacesTheCursorAndTheNextCharacterGoesThere) {
  h.keys.Push(Click(10, 30));
  h.keys.Push(Release(10, 30));
  h.Type("x");
  EXPECT_EQ(h.Cell(10, 30).ch, 'x');
  EXPECT_EQ(h.CursorRow(), 10);
  EXPECT_EQ(h.CursorCol(), 31);
  EXPECT_EQ(h.Text(25, 2, 8), "(10,31)");
  // Off the picture (the edge of a larger terminal) it does nothing.
  h.keys.Push(Click(30, 90));
  h.Type("y");
  EXPECT_EQ(h.Cell(10, 31).ch, 'y');
}

TEST_F(Mouse, TheWheelMovesTheCursorThreeRows) {
  h.keys.Push(Click(10, 5));
  h.keys.Push(At(A::Press, B::WheelDown, 1, 1));
  h.Run();
  EXPECT_EQ(h.CursorRow(), 13);
  h.keys.Push(At(A::Press, B::WheelUp, 1, 1));
  h.keys.Push(At(A::Press, B::WheelUp, 1, 1));
  h.Run();
  EXPECT_EQ(h.CursorRow(), 7);
  EXPECT_EQ(h.CursorCol(), 5);
  for (int i = 0; i < 5; ++i) h.keys.Push(At(A::Press, B::WheelUp, 1, 1));
  h.Run();
  EXPECT_EQ(h.CursorRow(), 1);
}

TEST_F(Mouse, AClickWhileAQuestionWaitsAnswersNothing) {
  h.Type("abc");
  // The clear question takes any key but Y as No: a click must not be that key.
  h.keys.Push(key::AltC);
  h.keys.Push(Click(5, 5));
  h.keys.Push(Release(5, 5));
  h.keys.Push('y');
  h.Run();
  EXPECT_EQ(h.Cell(1, 1).ch, ' ');
  EXPECT_EQ(h.CursorRow(), 1);
  EXPECT_EQ(h.CursorCol(), 1);
}

TEST_F(Mouse, ReportsAreNeverLearnt) {
  h.keys.Push(key::AltEquals);
  h.keys.Push(Click(3, 3));
  h.Type("ab");
  h.keys.Push(key::AltEquals);
  h.Type("1");  // into slot 1
  // Played back elsewhere: the two letters alone, not the click.
  h.keys.Push(Click(20, 10));
  h.keys.Push(key::Alt1);
  h.Run();
  EXPECT_EQ(h.app.macros().MacroLength(1), 2);
  EXPECT_EQ(h.Text(20, 10, 11), "ab");
}

}  // namespace
}  // namespace mosaikon
