#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "cli/headless.h"

namespace mosaikon {
namespace {

TEST(StatusRow, StartUpLayout) {
  Headless h;
  EXPECT_EQ(h.Text(25, 1, 9), " ( 1, 1) ");
  EXPECT_EQ(h.Text(25, 15, 16), "  ");
  for (int c = 1; c <= 16; ++c) {
    if (c < 10 || c > 14) {
      EXPECT_EQ(h.Cell(25, c).attr, 12) << c;
    }
  }
  EXPECT_EQ(h.Text(25, 10, 14), "Color");
  EXPECT_EQ(h.Cell(25, 10).attr, 15);
  EXPECT_EQ(h.Text(25, 34, 40), "Set:1  ");
  EXPECT_EQ(h.Cell(25, 34).attr, 15);
  EXPECT_EQ(h.Text(25, 41, 47), "1=\xDA 2=\xBF");
  EXPECT_EQ(h.Text(25, 76, 80), " 10=\xC2");
  EXPECT_EQ(h.Cell(25, 41).attr, 30);
  EXPECT_EQ(h.Cell(25, 80).attr, 30);
  EXPECT_EQ(h.Cell(25, 30), (ScreenCell{' ', 15}));
}

TEST(StatusRow, SetNumberFromFifteenBackToThree) {
  Headless h;
  h.Press(key::CtrlF5);
  EXPECT_EQ(h.Text(25, 34, 40), "Set:15 ");
  EXPECT_EQ(h.Text(25, 41, 80),
            "1=\x93 2=\x94 3=\x95 4=\xA2 5=\xA7 6=\x96 7=\x81 8=\x97 9=\xA3 10=\x9A");
  h.Press(0x6A00);  // Alt-F3
  EXPECT_EQ(h.Text(25, 34, 40), "Set:3  ");
}

TEST(StatusRow, ColourSampleShowsTheAttribute) {
  Headless h;
  h.app.state().CurrentAttr = 0x8C;
  h.Press(key::CtrlUp);  // recomputes: foreground 16 is blinking black
  EXPECT_EQ(h.Cell(25, 10).attr, h.app.state().CurrentAttr);
  EXPECT_EQ(h.Cell(25, 14).attr, h.app.state().CurrentAttr);
}

// After every command of the key table the status row shows where the cursor is and the
// colour typing will use, whatever the command did and whatever it asked.
TEST(StatusRow, FollowsTheCursorAndTheColourAfterEveryCommand) {
  // The answers that end a command's questions; commands not listed ask nothing.
  const std::map<KeyCode, std::vector<KeyCode>> answers = {
      {key::AltA, {'2', '0', '\r', '1', '\r'}},
      {key::AltB, {key::Right, ' ', key::Down, ' ', 'e'}},
      {key::AltC, {'n'}},
      {key::AltD, {'3', '\r'}},
      {key::AltE, {key::Esc}},
      {key::AltF, {key::Up, key::Enter}},
      {key::AltH, {'q'}},
      {key::AltK, {key::Esc}},
      {key::AltM, {key::Esc}},
      {key::AltL, {'l', key::Esc}},
      {key::AltN, {key::Up, key::Enter}},
      // A fill and a mirror, then a key that ends their notice.
      {key::AltP, {'l', 'e', key::Left}},
      {key::AltG, {'m', 'w', key::Left}},
      {key::AltS, {key::Esc}},
      {key::AltT, {key::Esc}},
      {key::AltV, {key::Esc}},
      {key::AltX, {key::Esc}},
      {key::AltEquals, {key::AltEquals, '4'}},
      // Outside draw mode the brush's size and mirror drawing say so until a key.
      {key::ShiftF6, {key::Left}},
      {key::ShiftF7, {key::Left}},
      {key::ShiftF8, {key::Left}},
      // Found round past the end, then a key that ends the notice; the others give up.
      {key::ShiftF1, {'a', key::Enter, key::Left}},
      {key::ShiftF2, {key::Esc}},
      {key::ShiftF3, {key::Esc}},
      {key::ShiftF4, {key::Esc}},
      {key::ShiftF5, {key::Esc}},
  };
  std::vector<KeyCode> keys = {'x', key::ShiftF10};  // typed, and a key the table does not list
  for (const EditLoop::Binding& b : EditLoop::Bindings()) {
    for (int k = b.first; k <= b.last; k += b.first == b.last ? 1 : 0x100) {
      keys.push_back(static_cast<KeyCode>(k));
    }
  }
  for (KeyCode k : keys) {
    SCOPED_TRACE(testing::Message() << std::hex << k);
    Headless h;
    // Macro 1 tabs on and types in a colour of its own.
    MacroTables& m = h.app.macros();
    m.MacroKeys[1][0] = key::Tab;
    m.MacroKeys[1][1] = 'm';
    m.MacroAttrs[1][0] = m.MacroAttrs[1][1] = 0x2C;
    m.MacroLast[1] = 1;
    // Somewhere other than the first cell, in a colour other than the first, with a change
    // to undo; a whole-row redraw would show ( 1, 1) and the old colour.
    for (int i = 0; i < 6; ++i) h.keys.Push(key::Down);
    for (int i = 0; i < 30; ++i) h.keys.Push(key::Right);
    h.keys.Push({key::CtrlUp, key::CtrlRight});
    h.keys.Type("ab");
    h.keys.Push(k);
    if (const auto a = answers.find(k); a != answers.end()) {
      for (KeyCode answer : a->second) h.keys.Push(answer);
    }
    h.Run();
    const int row = h.app.text().Row();
    const int col = h.app.text().Col();
    EXPECT_EQ(h.CursorRow(), row);
    EXPECT_EQ(h.CursorCol(), col);
    char position[16];
    std::snprintf(position, sizeof position, "(%2d,%2d)", row, col);
    EXPECT_EQ(h.Text(25, 2, 8), position);
    EXPECT_EQ(h.Text(25, 10, 14), "Color");
    for (int c = 10; c <= 14; ++c) {
      EXPECT_EQ(h.Cell(25, c).attr, h.app.state().CurrentAttr & 0xFF) << c;
    }
  }
}

TEST(StatusRow, TabStopsShowWhereTheCursorLands) {
  Headless h;
  // Stops at 5 and 13 only: Alt-T, E erases all, then set at 5 and 13.
  h.keys.Push({key::AltT, 'e', key::Home});
  for (int i = 1; i < 5; ++i) h.keys.Push(key::Right);
  h.keys.Push('s');
  for (int i = 5; i < 13; ++i) h.keys.Push(key::Right);
  h.keys.Push({'s', key::Esc, key::PgUp, key::Home, key::Tab});
  h.Run();
  EXPECT_EQ(h.CursorCol(), 5);
  EXPECT_EQ(h.Text(25, 2, 8), "( 1, 5)");
  h.keys.Push({key::AltT, 'r', key::Esc, key::Down, key::Tab, key::Tab, key::Tab});
  h.Run();
  EXPECT_EQ(h.CursorCol(), 30);
  EXPECT_EQ(h.Text(25, 2, 8), "( 2,30)");
}

TEST(StatusRow, LearnMarkerFollowsLearnMode) {
  Headless h;
  h.app.state().LearnMode = true;
  StatusRow row(h.app.screen(), h.app.windows(), h.app.state(), h.app.sets());
  row.DrawStatusRow();
  EXPECT_EQ(h.Text(25, 17, 21), "Learn");
  EXPECT_EQ(h.Cell(25, 17).attr, 12);
  h.app.state().LearnMode = false;
  row.DrawStatusRow();
  EXPECT_EQ(h.Text(25, 17, 21), "     ");
}

}  // namespace
}  // namespace mosaikon
