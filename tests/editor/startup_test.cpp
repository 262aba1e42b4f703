#include <gtest/gtest.h>

#include "platform/headless.h"

namespace mosaikon {
namespace {

TEST(Startup, EditorStateHasItsInitialValues) {
  Headless h;
  const EditorState& s = h.app.state();
  EXPECT_EQ(s.CurrentAttr, 15);
  EXPECT_EQ(s.CurrentSet, 0);
  EXPECT_EQ(s.ForeNumber, 15);
  EXPECT_EQ(s.BackNumber, 0);
  EXPECT_EQ(s.ForeColour, 15);
  EXPECT_EQ(s.BackBits, 0);
  EXPECT_EQ(s.InsertMode, 0);
  EXPECT_EQ(s.ClearAttr, 15);
  EXPECT_EQ(s.StatusAttr, 15);
  EXPECT_EQ(s.LearnMode, 0);
  EXPECT_EQ(s.MacroPlaying, -1);
}

TEST(Startup, PictureIsBlankInTheClearColourAndCursorHome) {
  Headless h;
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(h.Cell(r, c), (ScreenCell{' ', 15})) << r << "," << c;
  }
  EXPECT_EQ(h.CursorRow(), 1);
  EXPECT_EQ(h.CursorCol(), 1);
  EXPECT_EQ(h.app.text().Row(), 1);
  EXPECT_EQ(h.app.text().Col(), 1);
}

TEST(Startup, TabStopsEveryTenColumns) {
  Headless h;
  const TabStops& stops = h.app.text().Stops();
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(stops[col - 1], col % 10 == 0 ? 1 : 0) << col;
}

TEST(Startup, MacroTablesAreEmpty) {
  Headless h;
  const MacroTables& m = h.app.macros();
  EXPECT_EQ(m.RecordIndex, -1);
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

TEST(Startup, InterpreterDrawsOnRowsOneToTwentyFour) {
  Headless h;
  const TerminalState& t = h.app.terminal();
  EXPECT_EQ(t.attr, 7);
  EXPECT_EQ(t.defaultAttr, 7);
  EXPECT_EQ(t.bottom, 24);
  EXPECT_EQ(t.right, 80);
  EXPECT_EQ(t.row, 1);
  EXPECT_EQ(t.col, 1);
}

TEST(CharSets, TableMatchesTheFunctionKeys) {
  const CharSetTable t = BuildCharSetTable();
  EXPECT_EQ(FunctionKeyChar(t, 0, 0), 0xFFDA);  // ┌ comes back sign-extended
  EXPECT_EQ(FunctionKeyChar(t, 0, 9), 0xFFC2);
  EXPECT_EQ(FunctionKeyChar(t, 6, 0), 0x0001);
  EXPECT_EQ(FunctionKeyChar(t, 14, 9), 0xFF9A);
  EXPECT_EQ(t[150], 0);
  for (int i = 0; i < 150; ++i) {
    for (int banned : {0x00, 0x08, 0x09, 0x0D, 0x1B}) ASSERT_NE(t[i], banned) << i;
  }
}

}  // namespace
}  // namespace mosaikon
