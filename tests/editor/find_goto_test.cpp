#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/headless.h"

namespace mosaikon {
namespace {

struct Laid {
  int row, col;
  std::string text;
};

// The editor with a picture of rows x cols blanks and texts laid at their places, the
// cursor at its first cell.
class FindKeys : public ::testing::Test {
 protected:
  void Make(int rows, int cols, const std::vector<Laid>& texts) {
    PictureView& view = h.app.view();
    view.Reshape(rows, cols, PictureStore::kBlank);
    for (const Laid& t : texts) {
      for (size_t i = 0; i < t.text.size(); ++i) {
        view.Store().Row(t.row)[static_cast<size_t>(t.col - 1) + i].ch =
            static_cast<uint8_t>(t.text[i]);
      }
    }
    view.ShowFromTop();
    h.app.undo().Reset();
    h.app.files().PictureKept();
    h.app.text().SetLoopCursor(1, 1);
    Keys({key::Home});
  }
  // The keys, then an Esc (which does nothing, or ends a notice and then does nothing);
  // the status row as it was when the Esc was waited for.
  void Keys(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) h.keys.Push(k);
    h.keys.Push(key::Esc);
    shown_.clear();
    h.keys.onWait = [this] {
      if (h.keys.Pending() == 1 && shown_.empty()) shown_ = h.Text(25);
    };
    h.Run();
    h.keys.onWait = nullptr;
  }
  // The picture cell under the cursor, after checking the screen's cursor is there too.
  std::pair<int, int> Where() {
    EXPECT_EQ(h.CursorRow(), h.app.text().Row());
    EXPECT_EQ(h.CursorCol(), h.app.text().Col());
    const PictureView& view = h.app.view();
    return {view.PictureRow(h.app.text().Row()), view.PictureCol(h.app.text().Col())};
  }
  std::string StatusRow() { return shown_; }
  static std::vector<KeyCode> Typed(const std::string& text) {
    std::vector<KeyCode> keys;
    for (char c : text) keys.push_back(static_cast<uint8_t>(c));
    return keys;
  }
  static std::vector<KeyCode> Find(const std::string& text, bool tab = false) {
    std::vector<KeyCode> keys = {key::ShiftF1};
    if (tab) keys.push_back(key::Tab);
    for (KeyCode k : Typed(text)) keys.push_back(k);
    keys.push_back(key::Enter);
    return keys;
  }

  Headless h;
  std::string shown_;
};

// Each step: keys, then where the cursor is in the picture, and what the status row
// starts with (the position when nothing is said).
struct Step {
  const char* what;
  std::vector<KeyCode> keys;
  int row, col;
  std::string said;
};

TEST_F(FindKeys, FindNextAndPreviousGoThroughEveryRowAndColumnAndRoundTheEnds) {
  // 300 rows of 200 columns: all but the first match beyond the first screen.
  Make(300, 200, {{5, 10, "moon"}, {150, 170, "Moon"}, {250, 197, "MOON"}, {260, 1, "mo"}});
  const Step steps[] = {
      {"Shift-F1 finds the first from the cursor", Find("moon"), 5, 10, ""},
      {"Shift-F2: the next, right of and below the screen", {key::ShiftF2}, 150, 170, ""},
      {"at the end of the last row's room, case ignored", {key::ShiftF2}, 250, 197, ""},
      {"round past the end, said",
       {key::ShiftF2},
       5,
       10,
       " Past the end, on from the top: \"moon\" at 5,10"},
      {"Shift-F3 goes back round",
       {key::ShiftF3},
       250,
       197,
       " Past the start, on from the end: \"moon\" at 250,197"},
      {"previous again", {key::ShiftF3}, 150, 170, ""},
      {"not found leaves the cursor", Find("sun"), 150, 170, " Not found: \"sun\""},
      {"Esc gives up and changes nothing", {key::ShiftF1, 'x', key::Esc}, 150, 170, ""},
      {"the last text is offered: Enter takes it",
       {key::ShiftF1, key::Enter},
       150,
       170,
       " Not found: \"sun\""},
      {"Backspace edits the offer; the match under the cursor counts",
       {key::ShiftF1, key::Backspace, key::Backspace, key::Backspace, 'm', 'o', key::Enter},
       150,
       170,
       ""},
      {"", {key::ShiftF2}, 250, 197, ""},
      {"a text does not run on into the next row", {key::ShiftF2}, 260, 1, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Keys(s.keys);
    EXPECT_EQ(Where(), std::make_pair(s.row, s.col));
    if (s.said.empty()) {
      EXPECT_EQ(StatusRow().substr(1, 1), "(") << StatusRow();
    } else {
      EXPECT_EQ(StatusRow().substr(0, s.said.size()), s.said);
    }
  }
  // The view moved only for a match off the screen, and then put it in the middle.
  EXPECT_EQ(h.app.view().Top(), 250 - 11);
  EXPECT_EQ(h.app.view().Left(), 1);
}

TEST_F(FindKeys, TabMatchesCaseAndTheChoiceStays) {
  Make(100, 80, {{3, 1, "Moon"}, {40, 5, "moon"}, {90, 7, "MOON"}});
  const Step steps[] = {
      {"case ignored at first", Find("MOON"), 3, 1, ""},
      {"Tab: case matched", Find("MOON", true), 90, 7, ""},
      {"the choice stays for the next find", Find("moon"), 40, 5, ""},
      {"and for next and previous",
       {key::ShiftF2},
       40,
       5,
       " Past the end, on from the top: \"moon\" at 40,5"},
      {"Tab again: ignored", Find("moon", true), 40, 5, ""},
      {"", {key::ShiftF2}, 90, 7, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Keys(s.keys);
    EXPECT_EQ(Where(), std::make_pair(s.row, s.col));
    if (!s.said.empty()) {
      EXPECT_EQ(StatusRow().substr(0, s.said.size()), s.said);
    }
  }
  // The prompt says which it is.
  Keys({key::ShiftF1});
  EXPECT_NE(StatusRow().find("Tab: case ignored"), std::string::npos) << StatusRow();
  Keys({key::ShiftF1, key::Tab});
  EXPECT_NE(StatusRow().find("Tab: case matched"), std::string::npos) << StatusRow();
}

TEST_F(FindKeys, FunctionKeysTypeTheSetsCharactersAndNextAsksWhenThereIsNoText) {
  const auto f1 =
      static_cast<char>(CharOf(FunctionKeyChar(h.app.sets(), h.app.state().CurrentSet, 0)));
  const auto f2 =
      static_cast<char>(CharOf(FunctionKeyChar(h.app.sets(), h.app.state().CurrentSet, 1)));
  Make(50, 80, {{30, 20, std::string{f1, f2}}});
  // Shift-F2 with nothing found yet asks first, as Shift-F1 does.
  Keys({key::ShiftF2});
  EXPECT_EQ(StatusRow().substr(0, 7), " Find: ");
  Keys({key::ShiftF2, key::F1, static_cast<KeyCode>(key::F1 + 0x100), key::Enter});
  EXPECT_EQ(Where(), std::make_pair(30, 20));
  EXPECT_EQ(h.app.view().Top(), 30 - 11);
  // Nothing in the picture changed, and there is nothing to undo.
  EXPECT_FALSE(h.app.files().PictureChanged());
}

TEST_F(FindKeys, GoToMovesTheViewAndTheCursorOrSaysWhyNot) {
  Make(4961, 160, {});
  const auto goTo = [](const std::string& text) {
    std::vector<KeyCode> keys = {key::ShiftF4};
    for (char c : text) keys.push_back(static_cast<uint8_t>(c));
    keys.push_back(key::Enter);
    return keys;
  };
  const Step steps[] = {
      {"a row alone keeps the column", goTo("312"), 312, 1, ""},
      {"row and column", goTo("312,140"), 312, 140, ""},
      {"a space parts them too", goTo("4961 160"), 4961, 160, ""},
      {"so does a colon", goTo("2:3"), 2, 3, ""},
      {"then a row alone keeps that column", goTo("100"), 100, 3, ""},
      {"a row beyond the picture", goTo("4962"), 100, 3,
       " No row 4962: the picture has rows 1-4961"},
      {"row 0", goTo("0"), 100, 3, " No row 0: the picture has rows 1-4961"},
      {"a column beyond", goTo("7,161"), 100, 3, " No column 161: the picture has columns 1-160"},
      {"no row", goTo(",5"), 100, 3, " Go to \",5\"? A row, or a row and a column: 312 or 312,40"},
      {"letters are not taken; Esc gives up", {key::ShiftF4, 'a', '9', key::Esc}, 100, 3, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Keys(s.keys);
    EXPECT_EQ(Where(), std::make_pair(s.row, s.col));
    if (!s.said.empty()) {
      EXPECT_EQ(StatusRow().substr(0, s.said.size()), s.said);
    }
  }
  // The prompt says how far the picture goes.
  Keys({key::ShiftF4});
  EXPECT_NE(StatusRow().find("rows 1-4961, columns 1-160"), std::string::npos) << StatusRow();
}

TEST_F(FindKeys, GoToPutsAFarCellInTheMiddleAndANearOneWithoutMovingTheView) {
  Make(500, 300, {});
  Keys({key::ShiftF4, '2', '0', '0', ',', '2', '0', '0', key::Enter});
  EXPECT_EQ(h.app.view().Top(), 200 - 11);
  EXPECT_EQ(h.app.view().Left(), 200 - 39);
  EXPECT_EQ(h.CursorRow(), 12);
  EXPECT_EQ(h.CursorCol(), 40);
  // On the screen already: only the cursor moves.
  Keys({key::ShiftF4, '1', '9', '0', ',', '1', '7', '0', key::Enter});
  EXPECT_EQ(h.app.view().Top(), 200 - 11);
  EXPECT_EQ(h.app.view().Left(), 200 - 39);
  EXPECT_EQ(Where(), std::make_pair(190, 170));
  // Near the end, the view stops at the picture's last rows and columns.
  Keys({key::ShiftF4, '4', '9', '9', ',', '2', '9', '9', key::Enter});
  EXPECT_EQ(h.app.view().Top(), 500 - 23);
  EXPECT_EQ(h.app.view().Left(), 300 - 79);
  EXPECT_EQ(Where(), std::make_pair(499, 299));
}

}  // namespace
}  // namespace mosaikon
