#include <gtest/gtest.h>

#include <string>

#include "cli/headless.h"

namespace mosaikon {
namespace {

// Everything start-up sets, in one table: the editor's settings, the interpreters' drawing
// state and both cursors.
TEST(Startup, SettingsAfterStartup) {
  Headless h;
  const EditorState& s = h.app.state();
  const TerminalState& t = h.app.terminal();
  const struct {
    const char* what;
    int value, expected;
  } cases[] = {
      {"CurrentAttr", s.CurrentAttr, 15},
      {"CurrentSet", s.CurrentSet, 0},
      {"ForeNumber", s.ForeNumber, 15},
      {"BackNumber", s.BackNumber, 0},
      {"ForeColour", s.ForeColour, 15},
      {"BackBits", s.BackBits, 0},
      {"InsertMode", s.InsertMode, 0},
      {"ClearAttr", s.ClearAttr, 15},
      {"StatusAttr", s.StatusAttr, 15},
      {"LearnMode", s.LearnMode, 0},
      {"MacroPlaying", s.MacroPlaying, false},
      {"interpreter attribute", t.attr, 7},
      {"interpreter default attribute", t.defaultAttr, 7},
      {"interpreter bottom row", t.bottom, 24},
      {"interpreter right column", t.right, 80},
      {"text cursor row", t.row, 1},
      {"text cursor column", t.col, 1},
      {"loop cursor row", h.app.text().Row(), 1},
      {"loop cursor column", h.app.text().Col(), 1},
      {"hardware cursor row", h.CursorRow(), 1},
      {"hardware cursor column", h.CursorCol(), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

TEST(Startup, PictureIsBlankInTheClearColour) {
  Headless h;
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(h.Cell(r, c), (ScreenCell{' ', 15})) << r << "," << c;
  }
}

// Until the first key the status row says how to get help and how to leave; the key then
// acts as always, and the status row is the usual one from then on.
TEST(Startup, TheFirstKeyTakesTheGreetingAway) {
  Headless h;
  std::string greeting;
  bool palette = false;
  h.keys.onWait = [&] {
    if (!greeting.empty()) return;
    greeting = h.Text(25, 1, 80);
    palette = h.app.loop().Greeting();
    h.keys.Push('x');
  };
  h.Run();
  EXPECT_EQ(greeting, " Alt-H keys \xFA Alt-X quit" + std::string(56, ' '));
  // The palette of a wide terminal says it too, until the same key.
  EXPECT_TRUE(palette);
  EXPECT_FALSE(h.app.loop().Greeting());
  EXPECT_EQ(h.app.Palette().At(palette_layout::kGreetingRow, 0).ch, ' ');
  EXPECT_EQ(h.Cell(1, 1).ch, 'x');
  EXPECT_EQ(h.Text(25, 2, 8), "( 1, 2)");
  EXPECT_EQ(h.Text(25, 34, 38), "Set:1");
  h.Run();  // waiting again: no greeting a second time
  EXPECT_EQ(h.Text(25, 34, 38), "Set:1");
  // A key waiting at the start is not kept back by it.
  Headless typed;
  typed.Type("y");
  EXPECT_EQ(typed.Cell(1, 1).ch, 'y');
  EXPECT_EQ(typed.Text(25, 34, 38), "Set:1");
}

// A load with something to say has the status row; the palette still says how to get help
// and how to leave, until the first key.
TEST(Startup, ThePaletteGreetsUnderALoadsWord) {
  Headless h;
  std::string status;
  std::string palette;
  h.keys.onWait = [&] {
    if (!status.empty()) return;
    status = h.Text(25, 2, 12);
    const PalettePanel panel = h.app.Palette();
    for (int c = 0; c < 10; ++c)
      palette += static_cast<char>(panel.At(palette_layout::kGreetingRow + 1, c).ch);
    h.keys.Push(key::Esc);
  };
  try {
    h.app.loop().OpenAtStart("/nonexistent/picture.ans", ImageAnswer::Ask);
  } catch (const InputClosed&) {
  }
  EXPECT_EQ(status, "Cannot open");
  EXPECT_EQ(palette, "Alt-X quit");
  h.Run();
  EXPECT_FALSE(h.app.loop().Greeting());
}

TEST(Startup, TabStopsEveryTenColumns) {
  Headless h;
  const TabStops& stops = h.app.text().Stops();
  // Columns count from 1 and the array from 0, so the stop for column 10 is read from stops[9].
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(stops[col - 1], col % 10 == 0 ? 1 : 0) << col;
}

TEST(Startup, MacroTablesAreEmpty) {
  Headless h;
  const MacroTables& m = h.app.macros();
  EXPECT_EQ(m.RecordIndex, -1);
  // MacroLast is the index of a slot's last entry, so -1 goes with a length of 0; a 0 would
  // already mean one entry.
  for (int slot = 0; slot < kMacroSlots; ++slot) {
    EXPECT_EQ(m.MacroLast[slot], -1);
    EXPECT_EQ(m.MacroLength(slot), 0);
    for (int i = 0; i < kMacroEntries; ++i) {
      ASSERT_EQ(m.MacroKeys[slot][i], -1);
      ASSERT_EQ(m.MacroAttrs[slot][i], -1);
    }
  }
  for (int i = 0; i < kMacroEntries; ++i) {
    EXPECT_EQ(m.LearnKeys[i], -1);
    EXPECT_EQ(m.LearnAttrs[i], -1);
  }
}

TEST(CharSets, TableMatchesTheFunctionKeys) {
  const CharSetTable t = BuildCharSetTable();
  EXPECT_EQ(FunctionKeyChar(t, 0, 0), 0xFFDA);  // ┌ comes back sign-extended
  EXPECT_EQ(FunctionKeyChar(t, 0, 9), 0xFFC2);
  // 0x01 is below 0x80, so widening leaves it alone, while 0x9A in the next check becomes 0xFF9A.
  EXPECT_EQ(FunctionKeyChar(t, 6, 0), 0x0001);
  EXPECT_EQ(FunctionKeyChar(t, 14, 9), 0xFF9A);
  EXPECT_EQ(t[150], 0);
  // Entries 0 to 149 are 15 sets of ten keys; none may be NUL, backspace, tab, carriage return or
  // escape.
  for (int i = 0; i < 150; ++i) {
    for (int banned : {0x00, 0x08, 0x09, 0x0D, 0x1B}) ASSERT_NE(t[i], banned) << i;
  }
}

}  // namespace
}  // namespace mosaikon
