#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/headless.h"

namespace mosaikon {
namespace {

using A = MouseAction;
using B = MouseButton;

MouseEvent Ev(A action, B button, int row, int col, bool shift = false, bool ctrl = false) {
  MouseEvent e;
  e.action = action;
  e.button = button;
  e.row = row;
  e.col = col;
  e.shift = shift;
  e.ctrl = ctrl;
  return e;
}

class Draw : public ::testing::Test {
 protected:
  // Draw mode with the brush of the menu's key.
  void Brush(char key) {
    h.keys.Push(key::AltM);
    h.keys.Push(static_cast<KeyCode>(key));
    h.Run();
  }
  // A stroke with one button: press at the first cell, drag through the rest, release.
  void Stroke(std::initializer_list<std::pair<int, int>> cells, B button = B::Left,
              bool shift = false, bool ctrl = false) {
    auto it = cells.begin();
    h.keys.Push(Ev(A::Press, button, it->first, it->second, shift, ctrl));
    for (++it; it != cells.end(); ++it)
      h.keys.Push(Ev(A::Drag, button, it->first, it->second, false, ctrl));
    const auto last = *(cells.end() - 1);
    h.keys.Push(Ev(A::Release, button, last.first, last.second));
    h.Run();
  }
  Headless h;
};

TEST_F(Draw, TheMenuChoosesTheBrushAndTheStatusRowShowsIt) {
  Brush('h');
  EXPECT_EQ(h.Text(25, 22, 33), "  Draw:Half ");
  Brush('s');
  EXPECT_EQ(h.Text(25, 22, 33), " Draw:Shade ");
  // Esc leaves draw mode: the status row's columns are free again, a drag marks a block.
  h.Press(key::Esc);
  EXPECT_EQ(h.Text(25, 22, 33), std::string(12, ' '));
}

// The palette of a wide terminal shows what the brush lays, then its name.
TEST_F(Draw, ThePaletteShowsTheCharactersTheBrushLays) {
  const auto brushRow = [&] {
    const PalettePanel panel = h.app.Palette();
    std::string row;
    for (int c = 0; c < PalettePanel::kCols; ++c)
      row += static_cast<char>(panel.At(palette_layout::kBrushRow, c).ch);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  };
  h.app.draw().SetBrushChar(0xB1);
  const struct {
    std::vector<char> keys;
    std::string row;
  } cases[] = {
      {{'c'}, "Brush \xB1 Char"},
      {{'r'}, "Brush \xB1 Rect"},
      {{'h'}, "Brush \xDF\xDC Half"},
      {{'s'}, "Brush \xB0\xB1\xB2 Shade"},
      {{'l'}, "Brush \xC4\xB3 Single"},
      {{'d', 'b'}, "Brush \xC9\xBB Box"},  // the box in the style of the lines chosen last
      {{'l', 'b'}, "Brush \xDA\xBF Box"},
  };
  for (const auto& c : cases) {
    for (char k : c.keys) Brush(k);
    EXPECT_EQ(brushRow(), c.row);
  }
  h.Press(key::Esc);
  EXPECT_EQ(brushRow(), "");
}

TEST_F(Draw, CharacterBrushLaysAlongTheStrokeAndTheArrows) {
  h.app.state().ClearAttr = 0x1F;
  h.Press(0x3C00);  // F2: the set's second character becomes the brush's
  const uint8_t f2 = h.Cell(1, 1).ch;
  h.Press(key::Backspace);
  Brush('c');
  // A quick drag skips cells between reports; the brush fills them in.
  Stroke({{3, 2}, {3, 6}});
  for (int c = 2; c <= 6; ++c) EXPECT_EQ(h.Cell(3, c), (ScreenCell{f2, 15})) << c;
  Stroke({{3, 3}, {3, 4}}, B::Right);
  EXPECT_EQ(h.Cell(3, 3), (ScreenCell{' ', 0x1F}));
  EXPECT_EQ(h.Cell(3, 4), (ScreenCell{' ', 0x1F}));
  EXPECT_EQ(h.CursorRow(), 3);
  EXPECT_EQ(h.CursorCol(), 4);
  h.keys.Push({key::Down, key::Down});
  h.Run();
  EXPECT_EQ(h.Cell(4, 4).ch, f2);
  EXPECT_EQ(h.Cell(5, 4).ch, f2);
  EXPECT_EQ(h.CursorRow(), 5);
  // A character clicked on the status row: the key "3=" of the set.
  h.keys.Push(Ev(A::Press, B::Left, 25, 50));
  h.keys.Push(Ev(A::Release, B::Left, 25, 50));
  h.Run();
  const uint8_t third = h.Text(25, 51, 51)[0];
  Stroke({{10, 10}});
  EXPECT_EQ(h.Cell(10, 10).ch, third);
}

TEST_F(Draw, HalfBlockStrokePaintsPixelsInBothColours) {
  h.app.state().SetColour(12, 1);
  Brush('h');
  // Upper halves along row 2; with Ctrl the lower halves.
  Stroke({{2, 1}, {2, 4}});
  Stroke({{2, 3}, {2, 6}}, B::Right, false, true);
  const ScreenCell upper{0xDF, 0x0C};  // red over the black it was
  const ScreenCell both{0xDF, 0x1C};   // red over blue
  const ScreenCell lower{0xDC, 0x01};  // blue under black
  EXPECT_EQ(h.Cell(2, 1), upper);
  EXPECT_EQ(h.Cell(2, 2), upper);
  EXPECT_EQ(h.Cell(2, 3), both);
  EXPECT_EQ(h.Cell(2, 4), both);
  EXPECT_EQ(h.Cell(2, 5), lower);
  EXPECT_EQ(h.Cell(2, 6), lower);
  // Shift-click: a straight line of pixels from the last point (2,6 lower: y 3) to y 10.
  h.keys.Push(Ev(A::Press, B::Left, 6, 10, true));
  h.keys.Push(Ev(A::Release, B::Left, 6, 10));
  h.Run();
  HalfBlocks& px = h.app.draw().Pixels();
  const auto line = LineBetween({5, 3}, {9, 10});
  ASSERT_EQ(line.size(), 8u);  // one pixel a row
  for (const Point p : line) EXPECT_EQ(px.PixelAt(p.x, p.y), 12) << p.x << "," << p.y;
  EXPECT_EQ(px.PixelAt(9, 11), 0);
}

TEST_F(Draw, ShadeStepsUpAndBack) {
  h.app.state().SetColour(14, 0);
  Brush('s');
  Stroke({{4, 4}});
  EXPECT_EQ(h.Cell(4, 4), (ScreenCell{0xB0, 14}));
  Stroke({{4, 4}});
  Stroke({{4, 4}});
  Stroke({{4, 4}});
  Stroke({{4, 4}});
  EXPECT_EQ(h.Cell(4, 4).ch, 0xDB);  // and it stays there
  Stroke({{4, 4}, {4, 5}}, B::Right);
  EXPECT_EQ(h.Cell(4, 4).ch, 0xB2);
  EXPECT_EQ(h.Cell(4, 5).ch, ' ');
}

TEST_F(Draw, LinesJoinWhereTheyMeetAndBackspaceStepsBack) {
  Brush('l');
  h.keys.Push(Ev(A::Press, B::Left, 5, 3));
  h.keys.Push(Ev(A::Release, B::Left, 5, 3));
  for (int i = 0; i < 4; ++i) h.keys.Push(key::Right);
  h.Run();
  EXPECT_EQ(h.Text(5, 3, 7), "\xC4\xC4\xC4\xC4\xC4");
  // A double line down across it: ╫ where they cross.
  Brush('d');
  Stroke({{3, 5}, {7, 5}});
  EXPECT_EQ(h.Cell(3, 5).ch, 0xBA);
  EXPECT_EQ(h.Cell(5, 5).ch, 0xD7);
  EXPECT_EQ(h.Cell(7, 5).ch, 0xBA);
  // A corner by the arrows, then taken back a step at a time.
  h.keys.Push(Ev(A::Press, B::Left, 10, 10));
  h.keys.Push(Ev(A::Release, B::Left, 10, 10));
  h.keys.Push({key::Right, key::Down});
  h.Run();
  EXPECT_EQ(h.Cell(10, 10).ch, 0xCD);
  EXPECT_EQ(h.Cell(10, 11).ch, 0xBB);
  EXPECT_EQ(h.Cell(11, 11).ch, 0xBA);
  h.Press(key::Backspace);
  EXPECT_EQ(h.Cell(10, 11).ch, 0xCD);
  EXPECT_EQ(h.Cell(11, 11).ch, ' ');
  EXPECT_EQ(h.CursorRow(), 10);
  EXPECT_EQ(h.CursorCol(), 11);
}

TEST_F(Draw, ShapesFollowTheDragAndEscCancels) {
  h.Press(0x3B00);  // F1's character is the brush's
  const uint8_t ch = h.Cell(1, 1).ch;
  h.Press(key::Backspace);
  Brush('r');
  // Dragged wide, then back: only the last rectangle stays.
  Stroke({{3, 3}, {9, 20}, {5, 6}});
  EXPECT_EQ(h.Text(3, 3, 6), std::string(4, static_cast<char>(ch)));
  const std::string side = std::string(1, static_cast<char>(ch)) + "  " + static_cast<char>(ch);
  EXPECT_EQ(h.Text(4, 3, 6), side);
  EXPECT_EQ(h.Text(5, 3, 6), std::string(4, static_cast<char>(ch)));
  EXPECT_EQ(h.Cell(9, 20).ch, ' ');
  Brush('f');
  Stroke({{12, 1}, {13, 3}});
  EXPECT_EQ(h.Text(12, 1, 4), std::string(3, static_cast<char>(ch)) + " ");
  EXPECT_EQ(h.Text(13, 1, 4), std::string(3, static_cast<char>(ch)) + " ");
  Brush('b');
  Stroke({{15, 1}, {17, 4}});
  EXPECT_EQ(h.Text(15, 1, 4), "\xDA\xC4\xC4\xBF");
  EXPECT_EQ(h.Text(16, 1, 4), "\xB3  \xB3");
  EXPECT_EQ(h.Text(17, 1, 4), "\xC0\xC4\xC4\xD9");
  Brush('n');
  Stroke({{20, 1}, {20, 5}});
  EXPECT_EQ(h.Text(20, 1, 5), std::string(5, static_cast<char>(ch)));
  // Esc while dragging: nothing laid.
  h.keys.Push(Ev(A::Press, B::Left, 22, 1));
  h.keys.Push(Ev(A::Drag, B::Left, 22, 9));
  h.keys.Push(key::Esc);
  h.keys.Push(Ev(A::Release, B::Left, 22, 9));
  h.Run();
  EXPECT_EQ(h.Text(22, 1, 10), std::string(10, ' '));
}

TEST_F(Draw, EachStrokeIsOneUndoStep) {
  Brush('c');
  Stroke({{3, 1}, {3, 10}});
  Stroke({{4, 1}, {4, 10}});
  h.Press(key::AltBackspace);
  EXPECT_EQ(h.Text(4, 1, 10), std::string(10, ' '));
  EXPECT_NE(h.Text(3, 1, 10), std::string(10, ' '));
  h.Press(key::AltBackspace);
  EXPECT_EQ(h.Text(3, 1, 10), std::string(10, ' '));
  h.Press(key::AltZ);
  EXPECT_NE(h.Text(3, 10, 10), " ");
}

TEST_F(Draw, EachArrowStepIsOneUndoStepAndTypingBeforeItStays) {
  h.Press('x');
  Brush('l');
  h.Press(key::Right);
  h.Press(key::Right);
  const std::string two = h.Text(1, 1, 3);
  h.Press(key::Right);
  // Undo in draw mode takes back the last arrow's line, not the character typed before.
  h.Press(key::AltBackspace);
  EXPECT_EQ(h.Text(1, 1, 3), two);
  EXPECT_EQ(h.Text(1, 1, 1), "x");
  h.Press(key::AltZ);
  EXPECT_NE(h.Text(1, 1, 4), two + " ");
}

// Backspace takes back line steps by their screen places; once the view of a taller picture
// has moved those are other rows, which it must leave alone.
TEST_F(Draw, BackspaceAfterTheViewMovedLeavesThePictureAlone) {
  PictureView& view = h.app.view();
  view.Store().Resize(60, ScreenCell{' ', 0x07});
  for (auto& cell : view.Store().Row(4)) cell = ScreenCell{'#', 0x07};
  view.ShowFromTop();
  Brush('l');
  h.Press(key::Right);
  h.Press(key::Right);
  h.keys.Push(Ev(A::Press, B::WheelDown, 1, 1));  // the view moves three rows
  h.Run();
  ASSERT_EQ(view.Top(), 4);
  h.Press(key::Backspace);
  h.Press(key::Backspace);
  EXPECT_EQ(h.Text(1, 1, 3), "###");           // picture row 4 as it was
  EXPECT_EQ(view.Store().Row(1)[1].ch, 0xC4);  // and the line on row 1 stays
}

}  // namespace
}  // namespace mosaikon
