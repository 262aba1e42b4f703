#include <gtest/gtest.h>

#include "cli/headless.h"
#include "picture/block.h"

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
  h.keys.Push(Release(10, 5));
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

TEST_F(Mouse, TheWheelScrollsTheViewOfATallPicture) {
  PictureView& view = h.app.view();
  view.Store().Resize(40, ScreenCell{' ', 0x0F});
  for (int r = 1; r <= 40; ++r)
    view.Store().Row(r)[0] = ScreenCell{static_cast<uint8_t>('A' + r % 26), 7};
  view.ShowFromTop();
  h.keys.Push({Click(5, 3), Release(5, 3)});
  h.keys.Push(At(A::Press, B::WheelDown, 1, 1));
  h.Run();
  EXPECT_EQ(view.Top(), 4);
  EXPECT_EQ(h.CursorRow(), 5);
  EXPECT_EQ(h.Cell(1, 1).ch, 'A' + 4 % 26);
  for (int i = 0; i < 10; ++i) h.keys.Push(At(A::Press, B::WheelDown, 1, 1));
  h.Run();
  EXPECT_EQ(view.Top(), 17);  // the last screen of the picture
  h.keys.Push(At(A::Press, B::WheelUp, 1, 1));
  h.Run();
  EXPECT_EQ(view.Top(), 14);
  EXPECT_EQ(h.CursorCol(), 3);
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

MouseEvent Drag(int row, int col) {
  return At(A::Drag, B::Left, row, col);
}

TEST_F(Mouse, ADragMarksABlockAndTheBlockMenuFollows) {
  h.Type("abcdef");
  h.keys.Push({key::Down, key::Home});
  h.Type("ghijkl");
  h.keys.Push(Click(1, 2));
  h.keys.Push(Drag(2, 3));
  h.keys.Push(Drag(2, 4));
  h.keys.Push(Release(2, 4));
  h.keys.Push('e');  // erase it
  h.Run();
  EXPECT_EQ(h.Text(1, 1, 6), "a   ef");
  EXPECT_EQ(h.Text(2, 1, 6), "g   kl");
  // It became the last block, and its colours came back (no highlight left).
  EXPECT_EQ(h.app.blocks().LastBlock(), (Block{1, 2, 2, 4}));
  EXPECT_EQ(h.Cell(1, 1).attr, h.Cell(1, 6).attr);
  // Esc while dragging marks nothing.
  const auto before = h.app.screen().Cells();
  h.keys.Push(Click(1, 1));
  h.keys.Push(Drag(2, 6));
  h.keys.Push(key::Esc);
  h.keys.Push(Release(2, 6));
  h.Run();
  for (int i = 0; i < 24 * 80; ++i) EXPECT_EQ(h.app.screen().Cells()[i], before[i]) << i;
  EXPECT_EQ(h.app.blocks().LastBlock(), (Block{1, 2, 2, 4}));
}

TEST_F(Mouse, StatusRowAndDialogClicksDoWhatTheirKeysDo) {
  // The colour sample opens the colour page; a click on 12, then on background 1.
  h.keys.Push({Click(25, 11), Release(25, 11)});
  h.keys.Push({Click(4, 17 + 3 * 12), Release(4, 17 + 3 * 12)});
  h.keys.Push({Click(10, 29 + 3 * 1), Release(10, 29 + 3 * 1)});
  h.Run();
  EXPECT_EQ(h.app.state().CurrentAttr, 0x1C);
  // The set number opens the chooser; a click on set 3 chooses it.
  h.keys.Push({Click(25, 35), Release(25, 35)});
  h.keys.Push({Click(5 + 2, 20), Release(7, 20)});
  h.Run();
  EXPECT_EQ(h.app.state().CurrentSet, 2);
  EXPECT_EQ(h.Text(25, 34, 38), "Set:3");
  // The quit box: a click on No goes back to the picture.
  h.keys.Push(key::AltX);
  h.keys.Push({Click(13, 46), Release(13, 46)});  // " No " in the box in the middle
  h.Type("z");
  EXPECT_EQ(h.Cell(1, 1).ch, 'z');
}

}  // namespace
}  // namespace mosaikon
