#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cli/headless.h"

namespace mosaikon {
namespace {

using Picture = std::array<ScreenCell, 24 * 80>;

// F1-F10: set 1 types ┌ ┐ └ ┘ ─ │ with F1-F6.
constexpr KeyCode F(int n) {
  return static_cast<KeyCode>(key::F1 + (n - 1) * 0x100);
}

Picture PictureOf(const Headless& h) {
  Picture p;
  std::copy_n(h.app.screen().Cells().begin(), p.size(), p.begin());
  return p;
}

std::string StatusText(const Headless& h) {
  std::string row = h.Text(25, 2);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

// Alt-P and Alt-G through the edit loop, on a box drawn with set 1's F-keys at rows 1-3.
class PaintKeys : public ::testing::Test {
 protected:
  PaintKeys() {
    h.keys.Push({F(1), F(5), F(5), F(2), key::Enter});
    h.keys.Push({F(6), ' ', ' ', F(6), key::Enter});
    h.keys.Push({F(3), F(5), F(5), F(4)});
    h.Run();
    box = PictureOf(h);
    h.Press(key::Home);  // the drawing's last step ends
    drawnSteps = h.app.undo().UndoCount();
  }
  void Keys(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) h.keys.Push(k);
    h.Run();
  }
  void ExpectPicture(const Picture& expected) {
    const Picture now = PictureOf(h);
    for (size_t i = 0; i < now.size(); ++i) ASSERT_EQ(now[i], expected[i]) << "cell " << i;
  }

  Headless h;
  Picture box{};
  size_t drawnSteps = 0;
};

TEST_F(PaintKeys, FillsInsideTheBoxAsOneUndoStep) {
  h.app.state().SetColour(14, 1);
  Keys({key::Up, key::Right, key::AltP, 'b', '#', 'e'});
  EXPECT_EQ(h.Text(1, 1, 5), "\xDA\xC4\xC4\xBF ");
  EXPECT_EQ(h.Text(2, 1, 5), "\xB3##\xB3 ");
  EXPECT_EQ(h.Cell(2, 2).attr, 0x1E);
  EXPECT_EQ(h.Cell(1, 2).attr, 0x0F);
  EXPECT_EQ(StatusText(h), "Fill: 2 cells changed");
  EXPECT_EQ(h.CursorRow(), 2);
  EXPECT_EQ(h.CursorCol(), 2);
  // The key after the notice acts as always: here it takes the fill back at once.
  Keys({key::AltBackspace});
  ExpectPicture(box);
  EXPECT_EQ(h.Text(25, 2, 8), "( 2, 2)");
  Keys({key::AltZ});
  EXPECT_EQ(h.Text(2, 1, 5), "\xB3##\xB3 ");
}

TEST_F(PaintKeys, ColourFillRecoloursTheLinesAlone) {
  h.app.state().SetColour(12, 0);
  Keys({key::Up, key::Up, key::Home, key::AltP, 'l', 'l'});
  // The box's lines and the blanks inside share the colour: same-colour reaches the whole
  // picture; the characters stay.
  EXPECT_EQ(h.Cell(2, 2).attr, 0x0C);
  EXPECT_EQ(h.Cell(24, 80).attr, 0x0C);
  EXPECT_EQ(h.Text(1, 1, 4), "\xDA\xC4\xC4\xBF");
  Keys({key::AltBackspace, key::AltP, 'b', 'x', 'c'});
  // Same character from the corner: the corner alone.
  EXPECT_EQ(h.Text(1, 1, 4), "x\xC4\xC4\xBF");
  EXPECT_EQ(StatusText(h), "Fill: 1 cell changed");
}

TEST_F(PaintKeys, EscapeAtAnyQuestionChangesNothing) {
  const std::vector<std::vector<KeyCode>> scripts = {
      {key::AltP, key::Esc},
      {key::AltP, 'c', key::Esc},
      {key::AltP, 'b', 'x', key::Esc},
      {key::AltG, key::Esc},
      {key::AltG, 'm', key::Esc},
      {key::AltG, 'm', 'b', ' ', key::Esc},
      {key::AltG, 'c', 'w', 'a', key::Esc},
      {key::AltG, 'l', 'w', 'f', '1', '4', key::Enter, key::Esc},
      {key::AltG, 'l', 'w', 'a', key::Down, key::Esc},
      {key::AltG, 'l', 'w', 'a', key::Enter, key::Right, key::Esc},
  };
  for (const auto& script : scripts) {
    SCOPED_TRACE(testing::Message() << "keys: " << script.size());
    Keys(script);
    ExpectPicture(box);
    h.Press(key::End);
    EXPECT_EQ(h.app.undo().UndoCount(), drawnSteps);
    EXPECT_EQ(h.app.windows().TopIndex(), 0);
    EXPECT_EQ(h.Text(25, 34, 38), "Set:1");
  }
}

// A foreground replacement needs no background: Enter on it empty goes on. The blanks that
// take the new foreground show nothing of it and are counted apart.
TEST_F(PaintKeys, TheForegroundReplacedWithoutABackgroundCountsWhatShows) {
  int drawn = 0;
  int blanks = 0;
  for (int r = 1; r <= kPictureRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      if (h.Cell(r, c).attr != 0x0F) continue;
      (h.Cell(r, c).ch == ' ' ? blanks : drawn) += 1;
    }
  }
  ASSERT_GT(drawn, 0);
  ASSERT_GT(blanks, 0);
  Keys({key::AltG, 'l', 'w', 'f', '1', '5', key::Enter, key::Enter, '1', '2', key::Enter,
        key::Enter});
  EXPECT_EQ(StatusText(h), "Replace color: " + std::to_string(drawn) + " cells changed (and " +
                               std::to_string(blanks) + " blanks, unseen)");
  EXPECT_EQ(h.Cell(1, 1).attr, 0x0C);
}

TEST_F(PaintKeys, GlobalCommandsOnAMarkedBlockAndOnTheWholePicture) {
  // The box's top row as a block: its colour replaced, white on black by red on blue.
  Keys({key::AltG,  'l',        'b', key::PgUp,  key::Home, ' ',       key::Right,
        key::Right, key::Right, ' ', 'a',        '1',       '5',       key::Enter,
        '0',        key::Enter, '4', key::Enter, '1',       key::Enter});
  EXPECT_EQ(StatusText(h), "Replace color: 4 cells changed");
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(h.Cell(1, c).attr, 0x14) << c;
  EXPECT_EQ(h.Cell(2, 1).attr, 0x0F);
  EXPECT_EQ(h.Cell(1, 5).attr, 0x0F);
  EXPECT_EQ(h.app.state().CurrentAttr, 15);  // the drawing colour stays
  // A number out of range leaves the picture and says so.
  const Picture recoloured = PictureOf(h);
  Keys({key::AltG, 'l', 'w', 'a', '1', '5', key::Enter, '0', key::Enter, '9', '9', key::Enter});
  EXPECT_EQ(StatusText(h), "No foreground colour 99 (0-31): the colours stay as they were");
  ExpectPicture(recoloured);
  // The same block again with [L], mirrored: moved by nothing, its corners turned.
  Keys({key::AltG, 'm', 'b', 'l'});
  EXPECT_EQ(h.Text(1, 1, 4), "\xDA\xC4\xC4\xBF");
  EXPECT_EQ(StatusText(h), "Mirror: 0 cells changed");
  // The whole picture flipped: the box at the bottom, the right way up.
  Keys({key::AltG, 'f', 'w'});
  EXPECT_EQ(h.Text(22, 1, 4), "\xDA\xC4\xC4\xBF");
  EXPECT_EQ(h.Text(24, 1, 4), "\xC0\xC4\xC4\xD9");
  EXPECT_EQ(h.Cell(22, 1).attr, 0x0F);
  EXPECT_EQ(h.Cell(24, 1).attr, 0x14);
  // Each command one step: undo twice gives the box in its own colours back.
  Keys({key::AltBackspace, key::AltBackspace});
  ExpectPicture(box);
}

TEST_F(PaintKeys, ReplaceCharacterTakesTypedKeysAndFunctionKeys) {
  // Every ─ (F5 of set 1) of the picture becomes '=' typed.
  Keys({key::AltG, 'c', 'w', F(5), '='});
  EXPECT_EQ(h.Text(1, 1, 4), "\xDA==\xBF");
  EXPECT_EQ(h.Text(3, 1, 4), "\xC0==\xD9");
  EXPECT_EQ(StatusText(h), "Replace character: 4 cells changed");
}

// On a picture taller than the screen the fill runs past the view, and Alt-G's whole
// picture is every row of it; each is still one undo step.
TEST(PaintKeysTall, FillAndWholePictureCommandsReachEveryRow) {
  Headless h;
  PictureView& view = h.app.view();
  view.Store().Resize(60, ScreenCell{' ', 0x0F});
  for (auto& cell : view.Store().Row(40)) cell = ScreenCell{'#', 0x0F};  // a wall
  view.Store().Row(60)[0] = ScreenCell{'(', 0x0F};
  view.ShowFromTop();
  h.app.undo().Reset();
  const std::vector<ScreenCell> before = view.Snapshot();
  const auto at = [&](int row, int col) {
    return view.Snapshot()[static_cast<size_t>((row - 1) * 80 + col - 1)];
  };

  for (KeyCode k : {key::AltP, KeyCode{'b'}, KeyCode{'x'}, KeyCode{'e'}}) h.keys.Push(k);
  h.Run();
  EXPECT_EQ(StatusText(h), "Fill: 3120 cells changed");  // rows 1-39
  EXPECT_EQ(at(39, 80).ch, 'x');
  EXPECT_EQ(at(40, 1).ch, '#');
  EXPECT_EQ(at(41, 1).ch, ' ');
  EXPECT_EQ(h.Cell(24, 1).ch, 'x');  // and the screen shows it

  for (KeyCode k : {key::AltG, KeyCode{'m'}, KeyCode{'w'}}) h.keys.Push(k);
  h.Run();
  EXPECT_EQ(at(60, 80).ch, ')');
  EXPECT_EQ(at(60, 1).ch, ' ');

  for (KeyCode k : {key::AltBackspace, key::AltBackspace}) h.keys.Push(k);
  h.Run();
  EXPECT_EQ(view.Snapshot(), before);
}

MouseEvent Press(int row, int col, bool alt = false) {
  MouseEvent e;
  e.row = row;
  e.col = col;
  e.alt = alt;
  return e;
}

// Alt-G's colours are picked off the picture as it shows: first the colour under the
// cursor is offered, then the drawing colour; the arrows offer the colour of the cell they
// move to, a click takes a cell's, a digit types the number on the colour page instead.
TEST_F(PaintKeys, TheColoursOfAReplacementArePickedOffThePicture) {
  // "ab" in light red on blue on row 5, "cd" in light green on magenta on row 6.
  h.app.state().SetColour(12, 1);
  Keys({key::Down, key::Down, 'a', 'b'});
  h.app.state().SetColour(10, 5);
  Keys({key::Enter, 'c', 'd', key::Up, key::Left});  // on the b
  h.app.state().SetColour(14, 0);
  // The status row before each key of a command, and once all are read.
  std::vector<std::string> seen;
  const auto run = [&](const std::vector<KeyCode>& keys) {
    seen.clear();
    Keys(keys);
    return seen;
  };
  const std::string keys = "? [Enter] Arrows/Click: pick  0-9: type [ESC]";

  // The statuses given, in their order, among those seen.
  const auto inOrder = [](const std::vector<std::string>& all,
                          const std::vector<std::string>& want) {
    size_t i = 0;
    for (const std::string& status : all) {
      if (i < want.size() && status == want[i]) ++i;
    }
    return i == want.size();
  };

  ScreenCell sample[2];
  Point cursor{};
  h.keys.onWait = [&] {
    seen.push_back(StatusText(h));
    if (seen.back().starts_with("Replace color 12")) {
      sample[0] = h.Cell(25, 24);
      sample[1] = h.Cell(25, 25);
      cursor = {h.CursorCol(), h.CursorRow()};
    }
  };
  EXPECT_TRUE(inOrder(run({key::AltG, 'l', 'w', 'a', key::Enter, key::Enter}),
                      {
                          "Replace Color: [F]oreground [B]ackground [A]ttribute (Both and "
                          "Blink) [ESC]",
                          "Replace color 12 on 1 Aa" + keys,
                          "By color 14 on 0 (drawing) Aa" + keys,
                          "Replace color: 2 cells changed",
                      }))
      << testing::PrintToString(seen);
  // The sample is in the colour offered; the cursor is on the cell it is picked from.
  EXPECT_EQ(sample[0], (ScreenCell{'A', 0x1C}));
  EXPECT_EQ(sample[1], (ScreenCell{'a', 0x1C}));
  EXPECT_EQ(cursor, (Point{2, 5}));
  EXPECT_EQ(h.Cell(5, 1).attr, 0x0E);
  EXPECT_EQ(h.Cell(5, 2).attr, 0x0E);
  EXPECT_EQ(h.Cell(6, 1).attr, 0x5A);
  EXPECT_EQ(h.Cell(1, 1).attr, 0x0F);
  h.keys.onWait = [&] { seen.push_back(StatusText(h)); };

  // The arrows: the foreground of the c, by the box's.
  EXPECT_TRUE(inOrder(
      run({key::AltG, 'l', 'w', 'f', key::Down, key::Enter, key::Up, key::Up, key::Up, key::Enter}),
      {
          "Replace foreground 14 \xDB\xDB" + keys,
          "Replace foreground 10 \xDB\xDB" + keys,
          "By foreground 14 (drawing) \xDB\xDB" + keys,
          "By foreground 14 \xDB\xDB" + keys,  // over the b
          "By foreground 15 \xDB\xDB" + keys,
          "Replace color: 2 cells changed",
      }))
      << testing::PrintToString(seen);
  EXPECT_EQ(h.Cell(6, 1).attr, 0x5F);
  EXPECT_EQ(h.Cell(6, 2).attr, 0x5F);
  EXPECT_EQ(h.Cell(5, 1).attr, 0x0E);
  // The cursor is back where the command started.
  EXPECT_EQ(h.CursorRow(), 5);
  EXPECT_EQ(h.CursorCol(), 2);

  // A digit types the background on the colour page, past the foreground it does not use;
  // a click takes the new one. A click on the status row or with the right button is none.
  MouseEvent right = Press(1, 1);
  right.button = MouseButton::Right;
  seen.clear();
  h.keys.Push({key::AltG, 'l', 'w', 'b', '5', key::Enter});
  h.keys.Push(Press(25, 10));
  h.keys.Push(right);
  h.keys.Push(Press(5, 1));
  h.Run();
  EXPECT_TRUE(inOrder(seen, {"Replace background 0   " + keys, "Replace color: 2 cells changed"}))
      << testing::PrintToString(seen);
  EXPECT_EQ(StatusText(h), "Replace color: 2 cells changed");
  EXPECT_EQ(h.Cell(6, 1).attr, 0x0F);
  EXPECT_EQ(h.Cell(6, 2).attr, 0x0F);
  EXPECT_EQ(h.app.state().CurrentAttr, 0x0E);  // the drawing colour stays
  h.keys.onWait = nullptr;
  // Three replacements, three undo steps.
  Keys({key::AltBackspace, key::AltBackspace, key::AltBackspace});
  EXPECT_EQ(h.Cell(5, 1).attr, 0x1C);
  EXPECT_EQ(h.Cell(6, 2).attr, 0x5A);
}

// With the half-block brush Alt-P fills pixels: a ring of red pixels keeps its inside
// from the fill, which reaches neither through the ring nor across a corner.
TEST(PaintKeysPixels, HalfBlockFillStaysInsideARing) {
  Headless h;
  h.app.draw().Choose(Brush::HalfBlock);
  HalfBlocks& px = h.app.draw().Pixels();
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if (x == 0 || y == 0 || x == 4 || y == 4) px.SetPixel(x, y, 4);
  const int blank = px.PixelAt(2, 2);
  h.app.state().SetColour(14, 0);
  // The cursor's cell is (2, 2): pixels (1, 2) upper and (1, 3) lower.
  h.keys.Push({key::Down, key::Right, key::AltP, 'l'});
  h.Run();
  EXPECT_EQ(StatusText(h), "Fill: 9 pixels painted");
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      const bool ring = x <= 4 && y <= 4 && (x == 0 || y == 0 || x == 4 || y == 4);
      const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 3;
      EXPECT_EQ(px.PixelAt(x, y), ring ? 4 : inside ? 14 : blank) << x << "," << y;
    }
  }
  h.keys.Push(key::AltBackspace);
  h.Run();
  EXPECT_EQ(px.PixelAt(2, 2), blank);
}

// A click with Alt is Alt-P at that cell; a click on the palette of a wide terminal picks
// the colour or the set's character there.
TEST(PaintKeysMouse, AltClickFillsAndPaletteClicksPick) {
  Headless h;
  h.Type("ab");
  h.keys.Push(Press(1, 1, true));
  h.keys.Push({'c', 'z', 'e'});
  h.Run();
  EXPECT_EQ(h.Text(1, 1, 3), "zb ");
  // Foreground 12 is the fifth swatch of the second row: terminal column 83 + 8.
  h.keys.Push(Press(3, 91));
  h.Run();
  EXPECT_EQ(h.app.state().ForeColour, 12);
  h.keys.Push(Press(6, 83 + 2));  // background 1
  h.Run();
  EXPECT_EQ(h.app.state().CurrentAttr, 0x1C);
  h.keys.Push(Press(12 + 1, 83 + 8 + 4));  // F7 of set 1: ├
  h.Run();
  EXPECT_EQ(h.app.draw().BrushChar(), 0xC3);
}

// The notice of a fill a click started stays through the button's release, until a key.
TEST(PaintKeysMouse, TheNoticeOfAClickOutlastsItsRelease) {
  Headless h;
  h.Type("ab");
  MouseEvent release = Press(5, 5);
  release.action = MouseAction::Release;
  std::string shown;
  h.keys.onWait = [&] {
    if (h.keys.Pending() == 0 && shown.empty()) shown = h.Text(25, 1, 30);
  };
  // Fill with the drawing colour over the cells of one colour; the release comes late.
  h.keys.Push(Press(5, 5, true));
  h.keys.Push({KeyCode{'l'}, KeyCode{'l'}});
  h.keys.Push(release);
  h.Run();
  EXPECT_EQ(shown.substr(0, 6), " Fill:") << shown;
}

}  // namespace
}  // namespace mosaikon
