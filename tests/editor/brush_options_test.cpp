#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/headless.h"
#include "draw/cell_twins.h"

namespace mosaikon {
namespace {

using A = MouseAction;
using B = MouseButton;
using Cells = std::set<std::pair<int, int>>;  // picture rows and columns

constexpr ScreenCell kBlank{' ', 0x07};

MouseEvent Ev(A action, B button, int row, int col) {
  MouseEvent e;
  e.action = action;
  e.button = button;
  e.row = row;
  e.col = col;
  return e;
}

class Brushes : public ::testing::Test {
 protected:
  // A blank picture of rows x cols, the view at its top left.
  void Make(int rows, int cols) {
    PictureView& view = h.app.view();
    view.Reshape(rows, cols, kBlank);
    view.EditWhole([](CellGrid grid) {
      for (int r = 1; r <= grid.Rows(); ++r) {
        for (ScreenCell& c : grid.Row(r)) c = kBlank;
      }
      return 0;
    });
    view.ShowFromTop();
    h.app.undo().Reset();
  }
  void Keys(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) h.keys.Push(k);
    h.Run();
  }
  // Draw mode with the brush of the menu's key, at a size.
  void Brush(char key, int size = 1) {
    Keys({key::AltM, static_cast<KeyCode>(key)});
    while (h.app.draw().Options().size < size) Keys({key::ShiftF7});
    while (h.app.draw().Options().size > size) Keys({key::ShiftF6});
  }
  void Stroke(std::vector<std::pair<int, int>> cells, B button = B::Left) {
    h.keys.Push(Ev(A::Press, button, cells.front().first, cells.front().second));
    for (size_t i = 1; i < cells.size(); ++i)
      h.keys.Push(Ev(A::Drag, button, cells[i].first, cells[i].second));
    h.keys.Push(Ev(A::Release, button, cells.back().first, cells.back().second));
    h.Run();
  }
  ScreenCell At(int row, int col) {
    return h.app.view().Current().Row(row)[static_cast<size_t>(col - 1)];
  }
  // The cells that are no longer blank.
  Cells Changed() {
    const PictureStore& store = h.app.view().Current();
    Cells changed;
    for (int r = 1; r <= store.Height(); ++r) {
      for (int c = 1; c <= store.Width(); ++c) {
        if (store.Row(r)[static_cast<size_t>(c - 1)] != kBlank) changed.insert({r, c});
      }
    }
    return changed;
  }
  std::string Slot() { return h.app.screen().ReadText(25, 22, 11); }

  Headless h;
};

// The square of side n around (row, col), an even side reaching one further right and down,
// within a picture of rows x cols.
Cells Square(int row, int col, int n, int rows, int cols) {
  Cells cells;
  for (int r = row - (n - 1) / 2; r <= row + n / 2; ++r) {
    for (int c = col - (n - 1) / 2; c <= col + n / 2; ++c) {
      if (r >= 1 && r <= rows && c >= 1 && c <= cols) cells.insert({r, c});
    }
  }
  return cells;
}

// Each sized brush covers its square and is cut at the picture's edges, which beyond the
// screen of a larger picture are not the screen's.
TEST_F(Brushes, EachSizeCoversItsSquareCutAtThePictureEdges) {
  struct Picture {
    int rows, cols;
  };
  const Picture pictures[] = {{24, 80}, {30, 100}, {24, 60}};
  const std::pair<int, int> places[] = {{1, 1}, {24, 80}, {12, 40}, {24, 1}};
  for (const Picture pic : pictures) {
    for (const int size : {1, 2, 3, 9}) {
      for (const auto& [row, col] : places) {
        for (const char brush : {'c', 'e', 's', 'h'}) {
          SCOPED_TRACE(testing::Message() << brush << " " << size << " at " << row << "," << col
                                          << " on " << pic.rows << "x" << pic.cols);
          Make(pic.rows, pic.cols);
          h.app.state().SetColour(12, 0);
          h.app.state().ClearAttr = 0x1F;
          const int shown = std::min(col, pic.cols);  // a click right of a narrow picture
          Brush(brush == 'e' ? 'c' : brush, size);
          Stroke({{row, shown}}, brush == 'e' ? B::Right : B::Left);
          if (brush != 'h') {
            const Cells square = Square(row, shown, size, pic.rows, pic.cols);
            EXPECT_EQ(Changed(), square);
            const ScreenCell laid = brush == 'c'   ? ScreenCell{HalfBlocks::kFull, 12}
                                    : brush == 'e' ? ScreenCell{' ', 0x1F}
                                                   : ScreenCell{0xB0, 12};
            for (const auto& [r, c] : square) EXPECT_EQ(At(r, c), laid) << r << "," << c;
            continue;
          }
          // Pixels: the square around the cell's upper half, two pixel rows a cell.
          h.app.view().Current();  // settled
          HalfBlocks pixels(h.app.view().Store().Grid(), h.app.screen().Video());
          const int x = shown - 1, y = 2 * (row - 1);
          for (int py = 0; py < pixels.Height(); ++py) {
            for (int px = 0; px < pixels.Width(); ++px) {
              const bool in = px >= x - (size - 1) / 2 && px <= x + size / 2 &&
                              py >= y - (size - 1) / 2 && py <= y + size / 2;
              ASSERT_EQ(pixels.PixelAt(px, py), in ? 12 : 0) << px << "," << py;
            }
          }
        }
      }
    }
  }
}

// Dragged, a sized shade steps each cell once as the brush comes onto it; the arrows lay the
// character brush's square at each step.
TEST_F(Brushes, DragsAndArrowsLayTheWholeSquare) {
  Make(24, 80);
  Brush('s', 3);
  Stroke({{5, 5}, {5, 8}, {7, 12}});
  const Cells covered = [] {
    Cells cells;
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{{5, 5}, {5, 6}, {5, 7}, {5, 8}})
      cells.merge(Square(r, c, 3, 24, 80));
    for (const Point p : LineBetween({8, 5}, {12, 7})) cells.merge(Square(p.y, p.x, 3, 24, 80));
    return cells;
  }();
  EXPECT_EQ(Changed(), covered);
  for (const auto& [r, c] : covered) EXPECT_EQ(At(r, c).ch, 0xB0) << r << "," << c;

  Make(24, 80);
  Brush('c', 2);
  h.app.text().SetLoopCursor(10, 10);
  Keys({key::Down, key::Right});
  Cells laid = Square(10, 10, 2, 24, 80);
  laid.merge(Square(11, 10, 2, 24, 80));
  laid.merge(Square(11, 11, 2, 24, 80));
  EXPECT_EQ(Changed(), laid);
}

// The size goes from 1 to 9 and no further; the status row and the palette show it, and a
// brush of no size shows none.
TEST_F(Brushes, TheSizeIsShownAndKeptWithinItsBounds) {
  const auto sizeRow = [&] {
    const PalettePanel panel = h.app.Palette();
    std::string row;
    for (int c = 0; c < PalettePanel::kCols; ++c)
      row += static_cast<char>(panel.At(palette_layout::kBrushSizeRow, c).ch);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  };
  Brush('h');
  EXPECT_EQ(Slot(), "  Draw:Half");
  EXPECT_EQ(sizeRow(), "Size 1x1");
  for (int i = 0; i < 12; ++i) Keys({key::ShiftF7});
  EXPECT_EQ(h.app.draw().Options().size, 9);
  EXPECT_EQ(Slot(), "   Half 9x9");
  EXPECT_EQ(sizeRow(), "Size 9x9");
  Keys({key::ShiftF8});
  EXPECT_EQ(Slot(), "  Half 9x9\x1D");
  EXPECT_EQ(sizeRow(), "Size 9x9 Mirror");
  Brush('r', 9);  // the size stays for the next sized brush, but the rectangle has none
  EXPECT_EQ(Slot(), " Draw:Rect\x1D");
  EXPECT_EQ(sizeRow(), "Mirror");
  for (int i = 0; i < 12; ++i) Keys({key::ShiftF6});
  EXPECT_EQ(h.app.draw().Options().size, 1);
  // Outside draw mode the keys change the setting and say so until the next key.
  Keys({key::Esc, key::ShiftF7});
  EXPECT_EQ(h.Text(25, 1, 20).find("Brush 2x2") != std::string::npos, true) << h.Text(25);
  Keys({key::Left});
  EXPECT_EQ(h.app.draw().Options().size, 2);
  EXPECT_EQ(sizeRow(), "");
}

// The brush menu sets the size, mirror drawing and its column, and stays open for them.
TEST_F(Brushes, TheMenuSetsSizeMirrorAndItsColumn) {
  h.app.text().SetLoopCursor(3, 30);
  Keys({key::AltM, '+', '+', key::Right, key::Left, 'm', 'a', 'c'});
  EXPECT_EQ(h.app.draw().Current(), Brush::Character);
  EXPECT_EQ(h.app.draw().Options(), (BrushOptions{3, true, 30}));
  Keys({key::AltM, 'a', '-', 'm', 'h'});
  EXPECT_EQ(h.app.draw().Current(), Brush::HalfBlock);
  EXPECT_EQ(h.app.draw().Options(), (BrushOptions{2, false, std::nullopt}));
  // Esc leaves draw mode; what was set stays.
  Keys({key::AltM, 'm', key::Esc});
  EXPECT_FALSE(h.app.draw().Active());
  EXPECT_TRUE(h.app.draw().Options().mirror);
}

// Mirror drawing: every brush draws its stroke again about the picture's middle, the mirror's
// characters turned by the twin table; both halves are one undo step.
TEST_F(Brushes, MirrorDrawingTurnsEveryBrushAndUndoesBothHalves) {
  const TwinMap twins = BuildTwinMap(MirrorTwins());
  struct Case {
    std::vector<char> brush;
    uint8_t ch;
    int size;
    B button;
    std::vector<std::pair<int, int>> stroke;
  };
  const Case cases[] = {
      {{'c'}, 0xDA, 1, B::Left, {{3, 5}, {3, 9}}},  // ┌ turns to ┐
      {{'c'}, '/', 3, B::Left, {{3, 5}, {6, 9}}},
      {{'c'}, 0x10, 2, B::Right, {{3, 5}, {6, 9}}},  // the eraser
      {{'h'}, 0, 3, B::Left, {{3, 5}, {9, 20}}},
      {{'h'}, 0, 1, B::Right, {{1, 1}, {24, 40}}},
      {{'s'}, 0, 3, B::Left, {{3, 5}, {4, 12}}},
      {{'l'}, 0, 1, B::Left, {{5, 10}, {5, 14}, {9, 14}}},  // ─ then ┐ and │: ┌ in the mirror
      {{'d'}, 0, 1, B::Left, {{5, 10}, {8, 10}, {8, 3}}},
      {{'n'}, '/', 1, B::Left, {{2, 2}, {10, 30}}},
      {{'r'}, 0xAE, 1, B::Left, {{2, 2}, {10, 30}}},  // « turns to »
      {{'f'}, '(', 1, B::Left, {{2, 2}, {10, 30}}},
      {{'l', 'b'}, 0, 1, B::Left, {{4, 3}, {12, 20}}},
      {{'d', 'b'}, 0, 1, B::Left, {{4, 3}, {12, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.brush.back() << " " << int(c.ch) << " " << c.size);
    Make(24, 80);
    h.app.state().SetColour(11, 1);
    h.app.state().ClearAttr = 0x1F;
    h.app.draw().SetBrushChar(c.ch);
    for (const char b : c.brush) Brush(b, c.size);
    if (!h.app.draw().Options().mirror) Keys({key::ShiftF8});
    Stroke(c.stroke, c.button);
    const Cells changed = Changed();
    ASSERT_FALSE(changed.empty());
    for (int r = 1; r <= 24; ++r) {
      for (int col = 1; col <= 40; ++col) {
        const ScreenCell left = At(r, col);
        EXPECT_EQ(At(r, 81 - col), (ScreenCell{twins[left.ch], left.attr})) << r << "," << col;
      }
    }
    Keys({key::AltBackspace});
    EXPECT_EQ(Changed(), Cells{});
    Keys({key::AltZ});
    EXPECT_EQ(Changed(), changed);
    Keys({key::Esc, key::ShiftF8, key::Left});  // mirror drawing off for the next case
  }
}

// About a column the artist set, that column mirrors onto itself and keeps the brush's own
// character; on a picture wider than the screen the mirror's half lands beyond it, in the
// picture, and goes with the same undo.
TEST_F(Brushes, MirrorAboutAColumnAndBeyondTheScreen) {
  h.app.draw().SetBrushChar(0xDA);
  h.app.text().SetLoopCursor(3, 30);
  Keys({key::AltM, 'm', 'a', 'c'});
  Stroke({{3, 28}, {3, 30}});
  EXPECT_EQ(h.Text(3, 27, 33), " \xDA\xDA\xDA\xBF\xBF ");

  Make(30, 200);
  Keys({key::Esc, key::AltM, 'a', 'c'});  // about the middle again: columns c and 201 - c
  ASSERT_EQ(h.app.draw().Options().mirrorCol, std::nullopt);
  Stroke({{2, 5}, {26 - 2, 5}});
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(At(r, 5).ch, 0xDA) << r;
    EXPECT_EQ(At(r, 196).ch, 0xBF) << r;
  }
  EXPECT_EQ(Changed().size(), 2u * 23);
  Keys({key::AltBackspace});
  EXPECT_EQ(Changed(), Cells{});
  // A sized brush at the screen's lower edge reaches the picture's rows below it, and their
  // mirror.
  Brush('c', 3);
  Stroke({{24, 80}});
  Cells expected = Square(24, 80, 3, 30, 200);
  expected.merge(Square(24, 121, 3, 30, 200));
  EXPECT_EQ(Changed(), expected);
}

// A shape dragged in mirror mode shows its mirror as it goes, beyond the screen too: only the
// last one stays, and Esc takes back both halves; Backspace takes back a line step's mirror.
TEST_F(Brushes, MirroredShapesFollowTheDragAndLinesStepBackWhole) {
  Make(30, 200);
  h.app.draw().SetBrushChar('/');
  Brush('r');
  Keys({key::ShiftF8});
  Stroke({{2, 2}, {10, 30}, {4, 6}});
  Cells expected;
  for (int r = 2; r <= 4; ++r) {
    for (int c = 2; c <= 6; ++c) {
      if (r == 3 && c > 2 && c < 6) continue;
      expected.insert({r, c});
      expected.insert({r, 201 - c});
    }
  }
  EXPECT_EQ(Changed(), expected);
  EXPECT_EQ(At(2, 199).ch, '\\');
  h.keys.Push(Ev(A::Press, B::Left, 12, 2));
  h.keys.Push(Ev(A::Drag, B::Left, 20, 40));
  h.keys.Push(key::Esc);
  h.keys.Push(Ev(A::Release, B::Left, 20, 40));
  h.Run();
  EXPECT_EQ(Changed(), expected);

  Make(24, 80);
  Brush('l');
  h.app.text().SetLoopCursor(5, 10);
  Keys({key::Right, key::Down});
  EXPECT_EQ(h.Text(5, 10, 11), "\xC4\xBF");
  EXPECT_EQ(h.Text(5, 70, 71), "\xDA\xC4");
  Keys({key::Backspace});
  EXPECT_EQ(h.Text(6, 11, 11), " ");
  EXPECT_EQ(h.Text(6, 70, 70), " ");
  EXPECT_EQ(h.Text(5, 70, 71), "\xC4\xC4");
}

}  // namespace
}  // namespace mosaikon
