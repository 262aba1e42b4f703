#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/headless.h"
#include "editor/undo_history.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using Picture = std::array<ScreenCell, 24 * 80>;

Picture PictureOf(const Headless& h) {
  Picture p;
  std::copy_n(h.app.screen().Cells().begin(), p.size(), p.begin());
  return p;
}

// A picture with a different character and colour in every row, so that every line command
// moves something visible; undoing starts from it.
void PaintRows(Headless& h) {
  Screen& s = h.app.screen();
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) {
      s.CellAt(r, c) =
          ScreenCell{static_cast<uint8_t>('A' + (r + c) % 26), static_cast<uint8_t>(r * 5 + c % 7)};
    }
  }
  h.app.undo().Reset();
}

void PushKeys(Headless& h, const std::vector<KeyCode>& keys) {
  for (KeyCode k : keys) h.keys.Push(k);
  h.Run();
}

std::pair<int, int> CursorOf(Headless& h) {
  return {h.CursorRow(), h.CursorCol()};
}

// Undo and redo through the edit loop's keys.
class Undo : public ::testing::Test {
 protected:
  Picture Rows() const { return PictureOf(h); }
  void Paint() { PaintRows(h); }
  void Keys(const std::vector<KeyCode>& keys) { PushKeys(h, keys); }
  std::pair<int, int> Cursor() { return CursorOf(h); }

  Headless h;
};

std::vector<KeyCode> Repeat(KeyCode key, int n) {
  return std::vector<KeyCode>(n, key);
}

struct CommandCase {
  const char* name;
  std::vector<KeyCode> setup;    // not part of the step
  std::vector<KeyCode> command;  // one step
  std::pair<int, int> undoneAt;  // cursor after undo: where the change was made
  std::pair<int, int> redoneAt;  // and after redo: where the change left it
};

std::vector<KeyCode> Join(std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(Undo, EachCommandIsOneStepUndoneAndRedoneCellForCell) {
  const std::vector<CommandCase> cases = {
      {"typing a word",
       Join(Repeat(key::Down, 2), Repeat(key::Right, 2)),
       {'w', 'o', 'r', 'd'},
       {3, 3},
       {3, 7}},
      {"typing in insert mode", {key::Down, key::Ins}, {'x', 'y'}, {2, 1}, {2, 3}},
      {"function-key characters among letters",
       {},
       {key::F1, 'a', static_cast<KeyCode>(key::F1 + 0x100)},
       {1, 1},
       {1, 4}},
      {"an extended key shifting the row",
       Join({key::Ins}, Repeat(key::Right, 5)),
       {key::ShiftF10},
       {1, 6},
       {1, 7}},
      {"typing past column 80", {key::Down, key::End}, {'q'}, {2, 80}, {3, 1}},
      {"Backspace", Join({key::Down}, Repeat(key::Right, 4)), {key::Backspace}, {2, 5}, {2, 4}},
      {"Del", Join(Repeat(key::Down, 5), Repeat(key::Right, 10)), {key::Del}, {6, 11}, {6, 11}},
      {"Alt-I", Repeat(key::Down, 7), {key::AltI}, {8, 1}, {8, 1}},
      {"Alt-Y", Join(Repeat(key::Down, 9), Repeat(key::Right, 2)), {key::AltY}, {10, 3}, {10, 3}},
      {"Alt-Y on row 24", {key::PgDn}, {key::AltY}, {24, 1}, {24, 1}},
      {"Alt-R", Join(Repeat(key::Down, 3), {'z', 'z', 'z'}), {key::AltR}, {4, 4}, {4, 4}},
      {"Alt-C", {key::Down, key::Down, key::Right}, {key::AltC, 'y'}, {3, 2}, {1, 1}},
      {"a block copied and put down",
       {key::Down},
       Join(Join({key::AltB, ' ', key::Right, key::Down, ' ', 'c'}, Repeat(key::Right, 6)),
            {key::Enter}),
       {2, 7},
       {2, 7}},
      {"a block moved and put down",
       {key::Down},
       Join(Join({key::AltB, ' ', key::Right, key::Down, ' ', 'm'}, Repeat(key::Down, 3)),
            {key::Enter}),
       {5, 1},
       {5, 1}},
      {"a block filled with a character",
       {},
       {key::AltB, ' ', key::Right, key::Right, ' ', 'f', 'c', '#'},
       {1, 1},
       {1, 1}},
      {"a block erased", {}, {key::AltB, ' ', key::Down, ' ', 'e'}, {1, 1}, {1, 1}},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Headless e;
    PaintRows(e);
    PushKeys(e, c.setup);
    const Picture before = PictureOf(e);
    PushKeys(e, c.command);
    const Picture after = PictureOf(e);
    ASSERT_NE(before, after);
    e.app.state().CurrentAttr = 0x4E;
    e.app.state().CurrentSet = 6;

    PushKeys(e, {key::AltBackspace});
    EXPECT_EQ(PictureOf(e), before);
    EXPECT_EQ(CursorOf(e), c.undoneAt);
    EXPECT_EQ(e.app.undo().RedoCount(), 1u);
    PushKeys(e, {key::AltZ});
    EXPECT_EQ(PictureOf(e), after);
    EXPECT_EQ(CursorOf(e), c.redoneAt);
    PushKeys(e, {key::AltZ});
    EXPECT_EQ(PictureOf(e), after);
    // Neither the drawing colour nor the set goes back with the picture.
    EXPECT_EQ(e.app.state().CurrentAttr, 0x4E);
    EXPECT_EQ(e.app.state().CurrentSet, 6);
    // Taken back again, it is still the same one step.
    PushKeys(e, {key::AltBackspace});
    EXPECT_EQ(PictureOf(e), before);
  }
}

TEST_F(Undo, TypingAWordIsOneStepAndAnyOtherKeyEndsIt) {
  h.Type("hello");
  const Picture word = Rows();
  Keys({key::Left, key::Right});
  h.Type(" big");
  h.keys.Push({key::Down, key::Home});
  h.Type("world");
  const Picture all = Rows();

  Keys({key::AltBackspace});
  EXPECT_EQ(h.Text(2, 1, 5), "     ");
  EXPECT_EQ(h.Text(1, 1, 9), "hello big");
  EXPECT_EQ(Cursor(), (std::pair{2, 1}));
  Keys({key::AltBackspace});
  EXPECT_EQ(Rows(), word);
  EXPECT_EQ(Cursor(), (std::pair{1, 6}));
  Keys({key::AltBackspace});
  EXPECT_EQ(h.Text(1, 1, 5), "     ");
  EXPECT_EQ(h.app.undo().UndoCount(), 0u);
  Keys({key::AltZ, key::AltZ, key::AltZ});
  EXPECT_EQ(Rows(), all);
  EXPECT_EQ(Cursor(), (std::pair{2, 6}));
}

TEST_F(Undo, NothingToUndoOrRedoChangesNothing) {
  const auto unchanged = [&](const std::vector<KeyCode>& keys) {
    const Screen::Page screen = h.app.screen().Cells();  // the status row too
    const auto cursor = Cursor();
    const uint16_t shape = h.app.screen().GetCursorShape();
    Keys(keys);
    EXPECT_EQ(h.app.screen().Cells(), screen);
    EXPECT_EQ(Cursor(), cursor);
    EXPECT_EQ(h.app.screen().GetCursorShape(), shape);
  };
  unchanged({key::AltBackspace, key::AltZ});  // just started
  h.Type("ab");
  Keys({key::Right});
  unchanged({key::AltZ, key::AltZ});
  Keys({key::AltBackspace});
  unchanged({key::AltBackspace, key::AltBackspace});
  Keys({key::AltZ});
  EXPECT_EQ(h.Text(1, 1, 2), "ab");
  unchanged({key::AltZ});
}

TEST_F(Undo, ANewChangeAfterUndoingDropsTheRedoSteps) {
  h.Type("one");
  h.keys.Push(key::Down);
  h.Type("two");
  h.keys.Push(key::Down);
  h.Type("six");
  Keys({key::AltBackspace, key::AltBackspace});
  EXPECT_EQ(h.app.undo().RedoCount(), 2u);
  h.Type("x");
  Keys({key::AltZ});
  EXPECT_EQ(h.app.undo().RedoCount(), 0u);
  EXPECT_EQ(h.Text(2, 4, 6), "x  ");
  EXPECT_EQ(h.Text(3, 7, 9), "   ");
  Keys({key::AltBackspace});
  EXPECT_EQ(h.Text(2, 1, 6), "      ");
  EXPECT_EQ(h.Text(1, 1, 3), "one");
}

TEST_F(Undo, TheThousandAndFirstStepDropsTheOldest) {
  // Each character overwrites the last one in the same cell, a step each.
  for (int i = 0; i < 1001; ++i) {
    h.keys.Push(static_cast<KeyCode>(33 + i % 90));
    h.keys.Push(key::Left);
  }
  h.Run();
  EXPECT_EQ(h.app.undo().UndoCount(), 1000u);
  for (int i = 0; i < 999; ++i) h.keys.Push(key::AltBackspace);
  h.Run();
  EXPECT_EQ(h.Cell(1, 1).ch, 33 + 1);
  // The first character's step is gone: the cell never goes back to blank.
  Keys({key::AltBackspace});
  EXPECT_EQ(h.Cell(1, 1).ch, 33);
  Keys({key::AltBackspace});
  EXPECT_EQ(h.Cell(1, 1).ch, 33);
  EXPECT_EQ(h.app.undo().RedoCount(), 1000u);
}

// The worst case for the history's size: each of 1,001 steps changes every cell. Whether
// the change is a clear, a global command or a load, the last 1,000 steps are kept, within
// a few megabytes, and undo back to the picture after the first.
TEST(UndoWorstCase, AThousandWholePictureChangesFitInAFewMegabytes) {
  testing_support::ScratchDir dir;
  for (const auto& [name, attr] : {std::pair{"a.bin", 0x12}, std::pair{"b.bin", 0x21}}) {
    std::string image;
    for (int i = 0; i < 2000; ++i) image += std::string{name[0], static_cast<char>(attr)};
    testing_support::WriteBytes(name, image);
  }
  const struct {
    const char* what;
    std::function<void(Headless&, int)> change;  // the i-th: every cell differs from before
  } cases[] = {
      {"clear",
       [](Headless& h, int i) {
         h.app.state().ClearAttr = static_cast<int16_t>(i % 2 ? 0x1F : 0x2E);
         PushKeys(h, {key::AltC, 'y'});
       }},
      {"swap of colours",
       [](Headless& h, int) {
         PushKeys(h, {key::AltG, 's', 'w'});
       }},
      {"load",
       [](Headless& h, int i) {
         h.keys.Push(key::AltL);
         h.keys.Type(i % 2 ? "a.bin\ry" : "b.bin\ry");
         h.Run();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Headless h;
    // Colours a swap turns round: a dim foreground on another background.
    h.app.state().ClearAttr = 0x12;
    PushKeys(h, {key::AltC, 'y'});
    h.app.files().PictureKept();
    h.app.undo().Reset();
    Picture afterFirst{};
    for (int i = 1; i <= 1001; ++i) {
      c.change(h, i);
      if (i == 1) afterFirst = PictureOf(h);
    }
    PushKeys(h, {key::Down});
    ASSERT_EQ(h.app.undo().UndoCount(), 1000u);
    EXPECT_GT(h.app.undo().StoredBytes(), 1000u * 24 * 80 * sizeof(ScreenCell));
    EXPECT_LT(h.app.undo().StoredBytes(), 4'500'000u);
    for (int i = 0; i < 1000; ++i) h.keys.Push(key::AltBackspace);
    h.Run();
    EXPECT_EQ(h.app.undo().UndoCount(), 0u);
    EXPECT_EQ(PictureOf(h), afterFirst);
  }
}

// On a tall picture a whole change is large: the oldest steps go once the bound is reached,
// and those kept still undo, the view following them.
TEST(UndoWorstCase, WholeChangesOfATallPictureStayWithinTheBound) {
  Headless h;
  PictureView& view = h.app.view();
  constexpr int kHeight = 2000;
  view.Store().Resize(kHeight, ScreenCell{' ', 0x12});
  for (int r = 1; r <= kHeight; ++r) std::ranges::fill(view.Store().Row(r), ScreenCell{' ', 0x12});
  view.ShowFromTop();
  h.app.undo().Reset();
  constexpr int kSteps = 60;
  for (int i = 0; i < kSteps; ++i) PushKeys(h, {key::AltG, 's', 'w'});
  PushKeys(h, {key::Down});
  const size_t kept = h.app.undo().UndoCount();
  EXPECT_LE(h.app.undo().StoredBytes(), 8u << 20);  // the 8 MB the README states
  EXPECT_GT(kept, 10u);
  EXPECT_LT(kept, static_cast<size_t>(kSteps));
  for (size_t i = 0; i < kept; ++i) h.keys.Push(key::AltBackspace);
  h.Run();
  EXPECT_EQ(h.app.undo().UndoCount(), 0u);
  // Each swap turned every cell; undone to the picture after step kSteps - kept.
  const uint8_t attr = (kSteps - kept) % 2 ? 0x21 : 0x12;
  const std::vector<ScreenCell> cells = view.Snapshot();
  EXPECT_EQ(cells.front().attr, attr);
  EXPECT_EQ(cells.back().attr, attr);
}

TEST_F(Undo, UndoAfterALoadGivesTheOldPictureBack) {
  testing_support::ScratchDir dir;
  std::filesystem::copy_file(std::string(MOSAIKON_ART_DIR) + "/bin/doom1-endoom.bin", "e.bin");
  std::filesystem::copy_file(std::string(MOSAIKON_ART_DIR) + "/ans/ELM.ANS", "elm.ans");
  Paint();
  h.keys.Push({key::Down, key::Right});
  h.Type("mine");
  const Picture mine = Rows();
  h.keys.Push({key::AltL, 'l'});  // l: load over the typed changes
  h.keys.Type("e.bin\ry");
  h.Run();
  const Picture image = Rows();
  h.keys.Push(key::AltL);
  h.keys.Type("elm.ans\r");
  h.Run();
  const Picture stream = Rows();
  ASSERT_NE(image, mine);
  ASSERT_NE(stream, image);

  Keys({key::AltBackspace});
  EXPECT_EQ(Rows(), image);
  Keys({key::AltBackspace});
  EXPECT_EQ(Rows(), mine);
  EXPECT_EQ(Cursor(), (std::pair{2, 6}));  // where Alt-L was pressed
  Keys({key::AltZ, key::AltZ});
  EXPECT_EQ(Rows(), stream);
}

TEST_F(Undo, DialogsViewAndSaveAreNotSteps) {
  testing_support::ScratchDir dir;
  h.keys.Push(key::AltS);
  h.keys.Type("other.ans\rA\r");
  h.Type("keep");
  h.keys.Push({key::AltH, 'q', key::AltA, key::Esc, key::AltF, key::Esc, key::AltD, key::Esc});
  h.keys.Push(key::AltV);
  h.keys.Type("other.ans\r ");
  h.keys.Push(key::AltS);
  h.keys.Type("pic.bin\rb");
  h.keys.Push({key::AltK, key::Esc, key::AltX, key::Esc, key::AltC, 'n'});
  h.Run();
  EXPECT_EQ(h.Text(1, 1, 4), "keep");
  Keys({key::AltBackspace});
  EXPECT_EQ(h.Text(1, 1, 4), "    ");
  EXPECT_EQ(h.app.undo().UndoCount(), 0u);
}

// Plays keys as the edit loop plays a macro: the key that starts it goes through the loop
// like any key, then each recorded key is dispatched while MacroPlaying is set.
// The keys as macro 1, recorded in the current colour, played with Alt-1.
void PlayBack(Headless& h, std::initializer_list<KeyCode> keys) {
  MacroTables& macros = h.app.macros();
  size_t i = 0;
  for (KeyCode k : keys) {
    macros.MacroKeys[1][i] = static_cast<int16_t>(k);
    macros.MacroAttrs[1][i] = h.app.state().CurrentAttr;
    ++i;
  }
  h.Press(key::Alt1);
}

TEST_F(Undo, AMacroOfTenKeysUndoesInOneStep) {
  Paint();
  h.Type("ab");
  const Picture typed = Rows();
  PlayBack(h, {'h', 'e', 'y', key::Down, key::AltY, key::Home, 'w', key::AltI, key::Up, key::Del});
  const Picture played = Rows();
  h.Type("z");  // on the row the macro left the cursor: a step of its own
  const Picture last = Rows();

  Keys({key::AltBackspace});
  EXPECT_EQ(Rows(), played);
  Keys({key::AltBackspace});
  EXPECT_EQ(Rows(), typed);
  EXPECT_EQ(Cursor(), (std::pair{1, 3}));
  Keys({key::AltZ});
  EXPECT_EQ(Rows(), played);
  Keys({key::AltZ});
  EXPECT_EQ(Rows(), last);
}

// A command that makes several changes marks each as a step, as the block stamps do.
// Three stamps and a put-down: four steps, each taken back on its own.
TEST_F(Undo, EachStampOfAFloatingBlockIsAStep) {
  Paint();
  const Picture before = Rows();
  h.keys.Push({key::AltB, ' ', key::Right, ' ', 'c'});
  for (KeyCode stamp : {KeyCode{'s'}, KeyCode{'S'}, KeyCode{'s'}, key::Enter}) {
    h.keys.Push({key::Down, key::Down, stamp});
  }
  h.Run();
  const Picture done = Rows();
  for (int step = 1; step <= 4; ++step) {
    Keys({key::AltBackspace});
    // Step by step the copies go, the lowest first.
    EXPECT_EQ(h.Cell(1 + 2 * (5 - step), 1).ch, before[static_cast<size_t>(80 * 2 * (5 - step))].ch)
        << step;
    if (step < 4) {
      EXPECT_NE(Rows(), before) << step;
    }
  }
  EXPECT_EQ(Rows(), before);
  for (int i = 0; i < 4; ++i) Keys({key::AltZ});
  EXPECT_EQ(Rows(), done);
}

TEST(UndoHistory, StepsMarkedInsideACommandUndoOneByOne) {
  Screen screen;
  screen.VideoInit();
  UndoHistory undo(screen);
  undo.BeforeKey(std::nullopt, {3, 4});  // the command's key
  screen.PutText(5, 7, 0x70, "S1");
  undo.EndStep(5, 7);
  screen.PutText(9, 2, 0x70, "S2");
  undo.EndStep(9, 2);
  undo.EndStep(9, 2);  // nothing new: no step
  screen.PutText(12, 1, 0x1F, "E");
  undo.BeforeKey(std::nullopt, {3, 4});  // the next key
  EXPECT_EQ(undo.UndoCount(), 3u);

  EXPECT_EQ(undo.Undo(), (UndoHistory::Place{3, 4}));
  EXPECT_EQ(screen.CellAt(12, 1).ch, ' ');
  EXPECT_EQ(screen.ReadText(9, 2, 2), "S2");
  EXPECT_EQ(undo.Undo(), (UndoHistory::Place{9, 2}));
  EXPECT_EQ(screen.ReadText(9, 2, 2), "  ");
  EXPECT_EQ(screen.ReadText(5, 7, 2), "S1");
  EXPECT_EQ(undo.Undo(), (UndoHistory::Place{5, 7}));
  EXPECT_EQ(screen.ReadText(5, 7, 2), "  ");
  EXPECT_EQ(undo.Undo(), std::nullopt);
  EXPECT_EQ(undo.Redo(), (UndoHistory::Place{5, 7}));
  EXPECT_EQ(screen.ReadText(5, 7, 2), "S1");
}

TEST(UndoHistory, TheStatusRowIsNotPartOfThePicture) {
  Screen screen;
  screen.VideoInit();
  UndoHistory undo(screen);
  undo.BeforeKey(std::nullopt, {1, 1});
  screen.PutText(25, 1, 0x1F, "prompt");
  undo.BeforeKey(std::nullopt, {1, 1});
  EXPECT_EQ(undo.UndoCount(), 0u);
}

TEST(UndoHistory, ALimitOfNoStepsTurnsUndoOff) {
  Screen screen;
  screen.VideoInit();
  UndoHistory undo(screen);
  undo.SetLimit(0);
  undo.BeforeKey(std::nullopt, {1, 1});
  screen.PutText(1, 1, 0x1F, "x");
  undo.BeforeKey(std::nullopt, {1, 2});
  EXPECT_EQ(undo.UndoCount(), 0u);
  EXPECT_EQ(undo.Undo(), std::nullopt);
  EXPECT_EQ(screen.ReadText(1, 1, 1), "x");
}

}  // namespace
}  // namespace mosaikon
