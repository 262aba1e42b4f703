// Characters waiting one after another (a paste) are typed as a run; the editor must be
// left as typing them one at a time leaves it. Random key streams go to two editors: one
// gets every key at once, the other each key (with the answers of a question it opens)
// on its own, so that it never finds a character waiting.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/headless.h"

namespace mosaikon {
namespace {

// Everything a key can leave behind that the tests can see.
struct Seen {
  std::vector<ScreenCell> picture;
  Screen::Page screen;
  std::array<ScreenCell, kScreenCols> lineSnapshot;
  int row, col, cursorRow, cursorCol, outRow, outCol, top;
  uint16_t shape;
  size_t undo, redo;
  bool insert;
  bool learning;
  // The slots, and the recording being made.
  std::array<std::array<int16_t, kMacroEntries>, kMacroSlots> macroKeys, macroAttrs;
  std::array<int16_t, kMacroEntries> learnKeys, learnAttrs;
  int recordIndex;
  friend bool operator==(const Seen&, const Seen&) = default;
};

Seen Look(Headless& h) {
  Application& a = h.app;
  Seen s{a.view().Snapshot(),
         a.screen().Cells(),
         a.text().LineSnapshot(),
         a.text().Row(),
         a.text().Col(),
         a.screen().CursorRow(),
         a.screen().CursorCol(),
         a.screen().OutputRow(),
         a.screen().OutputCol(),
         a.view().Top(),
         a.screen().GetCursorShape(),
         a.undo().UndoCount(),
         a.undo().RedoCount(),
         a.state().InsertMode,
         a.state().LearnMode,
         a.macros().MacroKeys,
         a.macros().MacroAttrs,
         a.macros().LearnKeys,
         a.macros().LearnAttrs,
         a.macros().RecordIndex};
  return s;
}

// What differs, for the failure message.
std::string Differences(const Seen& a, const Seen& b) {
  std::string out;
  const auto note = [&out](const char* what, bool same) {
    if (!same) out += std::string(what) + " ";
  };
  note("picture", a.picture == b.picture);
  note("screen", a.screen == b.screen);
  note("line-snapshot", a.lineSnapshot == b.lineSnapshot);
  note("loop-cursor", a.row == b.row && a.col == b.col);
  note("screen-cursor", a.cursorRow == b.cursorRow && a.cursorCol == b.cursorCol);
  note("output-position", a.outRow == b.outRow && a.outCol == b.outCol);
  note("view", a.top == b.top);
  note("cursor-shape", a.shape == b.shape);
  note("undo-steps", a.undo == b.undo && a.redo == b.redo);
  note("insert-mode", a.insert == b.insert);
  note("macros", a.learning == b.learning && a.macroKeys == b.macroKeys &&
                     a.macroAttrs == b.macroAttrs && a.learnKeys == b.learnKeys &&
                     a.learnAttrs == b.learnAttrs && a.recordIndex == b.recordIndex);
  return out;
}

// Keys that go to the editor together: one key, or a key with the answers it asks for.
using Group = std::vector<KeyCode>;

std::vector<Group> RandomStream(std::mt19937& rng, bool learn) {
  std::vector<Group> stream;
  const auto pick = [&rng](std::initializer_list<KeyCode> keys) {
    return *(keys.begin() + rng() % keys.size());
  };
  bool learnt = false;
  for (int event = 0; event < 120; ++event) {
    const auto kind = rng() % 20;
    if (kind < 9) {
      // A burst of characters, often past a row's end; any byte, the key table decides
      // which of them are typed.
      const int length = 1 + static_cast<int>(rng() % (rng() % 3 == 0 ? 300 : 40));
      for (int i = 0; i < length; ++i) {
        const auto c = static_cast<KeyCode>(rng() % 8 == 0 ? 1 + rng() % 255 : ' ' + rng() % 95);
        stream.push_back({c});
      }
    } else if (kind < 16) {
      stream.push_back({pick({key::Up, key::Down, key::Left, key::Right, key::Home, key::End,
                              key::PgUp, key::PgDn, key::CtrlHome, key::CtrlEnd, key::Enter,
                              key::Enter, key::Backspace, key::Tab, key::Del})});
    } else if (kind < 18) {
      stream.push_back(
          {pick({key::Ins, key::AltBackspace, key::AltBackspace, key::AltZ, key::CtrlUp,
                 key::CtrlRight, key::AltU, key::AltR, key::AltI, key::AltY})});
    } else if (learn && !learnt) {
      // A macro learnt (typing and moves, short of a full recording) into slot 1.
      learnt = true;
      stream.push_back({key::AltEquals});
      for (int i = 0; i < 60; ++i) {
        stream.push_back({rng() % 6 == 0 ? key::Right : static_cast<KeyCode>('a' + rng() % 26)});
      }
      stream.push_back({key::AltEquals, '1'});
    } else if (learnt) {
      stream.push_back({key::Alt1});
    }
  }
  return stream;
}

// A picture of rows rows (one screen when 24) with random cells, its view from top.
void Prepare(Headless& h, int rows, int top, bool insert, uint32_t seed) {
  std::mt19937 rng(seed);
  PictureView& view = h.app.view();
  if (rows > kPictureRows) {
    view.Store().Resize(rows, ScreenCell{' ', 0x0F});
    for (ScreenCell& cell : view.Store().Cells()) {
      if (rng() % 3 == 0)
        cell = {static_cast<uint8_t>('A' + rng() % 26), static_cast<uint8_t>(rng())};
    }
    view.ShowFrom(top);
  } else {
    for (int r = 1; r <= kPictureRows; ++r) {
      for (int c = 1; c <= kScreenCols; c += 1 + static_cast<int>(rng() % 5)) {
        h.app.screen().CellAt(r, c) = {static_cast<uint8_t>('a' + rng() % 26),
                                       static_cast<uint8_t>(rng())};
      }
    }
  }
  h.app.state().InsertMode = insert;
  h.app.undo().Reset();
  h.app.files().PictureKept();
}

TEST(TypedRuns, LeaveWhatTypingEachCharacterOnItsOwnLeaves) {
  struct Case {
    const char* what;
    int rows;
    int top;
    bool insert;
    bool learn;
  } cases[] = {
      {"one screen", 24, 1, false, false},
      {"one screen, insert mode", 24, 1, true, false},
      {"one screen, a macro learnt and played", 24, 1, false, true},
      {"tall picture, view at the top", 60, 1, false, false},
      {"tall picture, view in the middle, insert mode", 60, 20, true, false},
      {"tall picture, view at the bottom, a macro", 60, 37, false, true},
  };
  std::mt19937 rng(24);
  for (const Case& c : cases) {
    for (int round = 0; round < 6; ++round) {
      const uint32_t seed = static_cast<uint32_t>(rng());
      const std::vector<Group> stream = RandomStream(rng, c.learn);
      Headless runs;
      Headless single;
      for (Headless* h : {&runs, &single}) Prepare(*h, c.rows, c.top, c.insert, seed);
      for (const Group& group : stream) {
        for (KeyCode k : group) runs.keys.Push(k);
        for (KeyCode k : group) single.keys.Push(k);
        single.Run();
      }
      runs.Run();
      Seen a = Look(runs);
      Seen b = Look(single);
      ASSERT_TRUE(a == b) << c.what << ", round " << round << ": " << Differences(a, b);
      // The same steps, undone one by one and then done again.
      for (const KeyCode k : {key::AltBackspace, key::AltZ}) {
        for (size_t step = 0; step <= a.undo + a.redo; ++step) {
          for (Headless* h : {&runs, &single}) h->Press(k);
          a = Look(runs);
          b = Look(single);
          ASSERT_TRUE(a == b) << c.what << ", round " << round << ", key " << k << " step " << step
                              << ": " << Differences(a, b);
        }
      }
    }
  }
}

// The run keeps to what the key table leaves to be typed: a key it binds among the
// characters acts in its place, and the characters after it are typed after it.
TEST(TypedRuns, BoundKeysAmongTheCharactersActInTheirPlace) {
  Headless h;
  h.Type("abc\rde\bf\tg");
  EXPECT_EQ(h.Text(1, 1, 4), "abc ");
  EXPECT_EQ(h.Text(2, 1, 11), "df       g ");
  EXPECT_EQ(h.Text(25, 2, 8), "( 2,11)");
}

}  // namespace
}  // namespace mosaikon
