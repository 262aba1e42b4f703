#include "paint/palette_panel.h"

#include <gtest/gtest.h>

#include <string>

namespace mosaikon {
namespace {

using namespace palette_layout;

// Bytes above 0x7F pass through the cast unchanged, so results compare with literals such as
// "\xC9". The caller keeps col + count within the row.
std::string Text(const PalettePanel& panel, int row, int col, int count) {
  std::string out;
  for (int c = col; c < col + count; ++c) out += static_cast<char>(panel.At(row, c).ch);
  return out;
}

// The columns of a row that carry the mark.
std::vector<int> Marks(const PalettePanel& panel, int row) {
  std::vector<int> at;
  for (int c = 0; c < PalettePanel::kCols; ++c)
    if (panel.At(row, c).ch == 0x11) at.push_back(c);
  return at;
}

TEST(PalettePanel, MarksTheDrawingColourAndShowsTheSet) {
  const CharSetTable sets = BuildCharSetTable();
  struct Case {
    int fore, back;  // as the colour page takes them
    bool ice;
    int foreRow, foreMark, backRow, backMark;
    const char* foreTitle;
    const char* backTitle;
  };
  // The mark stands right of its swatch, at 2 * (n % 8) + 1: colour 15 gives 2 * 7 + 1 = 15 on the
  // second row, colour 3 gives 7 on the first. In the last case 28 is 16 + 12, so the foreground
  // is 12 and the blink bit lifts background 1 to 9.
  const Case cases[] = {
      {15, 0, false, kForeRow + 1, 15, kBackRow, 1, "Foreground 15", "Background 0"},
      {3, 4, false, kForeRow, 7, kBackRow, 9, "Foreground 3", "Background 4"},
      // Blinking light red on blue: with iCE that is a bright blue background.
      {28, 1, true, kForeRow + 1, 9, kBackRow + 1, 3, "Foreground 12", "Background 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foreTitle);
    EditorState state;
    state.SetColour(c.fore, c.back);
    state.CurrentSet = 1;
    const PalettePanel panel = BuildPalettePanel(state, sets, c.ice);
    // Thirteen cells hold the longest title, "Foreground 15"; the cut to the title's own length
    // leaves the cells after a shorter one unchecked.
    EXPECT_EQ(Text(panel, kForeTitleRow, 0, 13).substr(0, std::string(c.foreTitle).size()),
              c.foreTitle);
    EXPECT_EQ(Text(panel, kBackTitleRow, 0, 13).substr(0, std::string(c.backTitle).size()),
              c.backTitle);
    for (int row : {kForeRow, kForeRow + 1, kBackRow, kBackRow + 1}) {
      // Rows without the chosen colour must have no mark at all, so a second mark elsewhere fails
      // too.
      const std::vector<int> want =
          row == c.foreRow || row == c.backRow
              ? std::vector<int>{row == c.foreRow ? c.foreMark : c.backMark}
              : std::vector<int>{};
      EXPECT_EQ(Marks(panel, row), want) << "row " << row;
    }
    // The swatch of colour n is in its colour; black on light grey stands for black.
    EXPECT_EQ(panel.At(kForeRow, 0), (ScreenCell{0xFE, 0x70}));
    EXPECT_EQ(panel.At(kForeRow + 1, 2 * 4), (ScreenCell{0xDB, 12}));
    EXPECT_EQ(panel.At(kBackRow + 1, 0).ch, c.ice ? 0xDB : ' ');
    EXPECT_EQ(panel.At(kSampleRow, 0).attr, static_cast<uint8_t>(state.CurrentAttr));
    // Set 2 is the double lines: F1 ╔ and F10 ╦.
    EXPECT_EQ(Text(panel, kSetTitleRow, 0, 5), "Set 2");
    EXPECT_EQ(Text(panel, kSetRow, 0, 5), "F1  \xC9");
    EXPECT_EQ(Text(panel, kSetRow + 4, kSetSecondCol, 5), "F10 \xCB");
  }
}

TEST(PalettePanel, ClicksPickWhatIsShownThere) {
  using K = PalettePick::Kind;
  struct Case {
    int row, col;
    bool ice;
    std::optional<PalettePick> pick;
  };
  // Column / 2 gives the swatch, plus 8 on the second row: column 6 is 3, or 11 below. Column 16
  // lies past the eighth swatch. Set keys count from 0, so F10 is 9.
  const Case cases[] = {
      {kForeRow, 0, false, PalettePick{K::Foreground, 0}},
      {kForeRow, 1, false, PalettePick{K::Foreground, 0}},  // the mark beside a swatch
      {kForeRow + 1, 15, false, PalettePick{K::Foreground, 15}},
      {kForeRow, 16, false, std::nullopt},
      {kBackRow, 6, false, PalettePick{K::Background, 3}},
      {kBackRow + 1, 6, false, std::nullopt},  // bright backgrounds only with iCE
      {kBackRow + 1, 6, true, PalettePick{K::Background, 11}},
      {kSetRow, 4, false, PalettePick{K::SetKey, 0}},
      {kSetRow + 4, kSetSecondCol + 4, false, PalettePick{K::SetKey, 9}},
      {kSetRow, 6, false, std::nullopt},
      {kSampleRow, 0, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PickOnPalette(c.row, c.col, c.ice), c.pick) << c.row << "," << c.col;
  }
}

// The brush's characters stand out as the set's do; the greeting's keys as the status
// row shows keys. Nothing of either without them.
TEST(PalettePanel, ShowsTheBrushAndTheGreeting) {
  const CharSetTable sets = BuildCharSetTable();
  EditorState state;
  const PalettePanel drawing = BuildPalettePanel(state, sets, false, {"Rect", "\xB1"});
  EXPECT_EQ(Text(drawing, kBrushRow, 0, 12), "Brush \xB1 Rect");
  EXPECT_EQ(drawing.At(kBrushRow, 6).attr, 0x0F);
  EXPECT_EQ(drawing.At(kBrushRow, 8).attr, 0x07);
  EXPECT_EQ(Text(drawing, kGreetingRow, 0, 10), std::string(10, ' '));

  const PalettePanel greeting = BuildPalettePanel(state, sets, false, {{}, {}, true});
  EXPECT_EQ(Text(greeting, kGreetingRow, 0, 10), "Alt-H keys");
  EXPECT_EQ(Text(greeting, kGreetingRow + 1, 0, 10), "Alt-X quit");
  EXPECT_EQ(greeting.At(kGreetingRow, 0).attr, 0x0E);
  EXPECT_EQ(greeting.At(kGreetingRow + 1, 6).attr, 0x07);
  EXPECT_EQ(Text(greeting, kBrushRow, 0, 12), std::string(12, ' '));
  // The greeting takes no clicks.
  EXPECT_EQ(PickOnPalette(kGreetingRow, 0, false), std::nullopt);
}

}  // namespace
}  // namespace mosaikon
