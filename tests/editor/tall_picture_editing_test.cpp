#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "cli/headless.h"

namespace mosaikon {
namespace {

// The label of picture row r: its number, in the first columns.
std::string Label(int r) {
  return "r" + std::to_string(r);
}

// The editor with a picture of rows rows, each labelled, the view at the top.
class TallEditing : public ::testing::Test {
 protected:
  void MakeTall(int rows) {
    PictureView& view = h.app.view();
    view.Store().Resize(rows, ScreenCell{' ', 0x0F});
    for (int r = 1; r <= rows; ++r) {
      const std::string label = Label(r);
      for (size_t c = 0; c < label.size(); ++c) {
        view.Store().Row(r)[c] = ScreenCell{static_cast<uint8_t>(label[c]), 0x1E};
      }
    }
    view.ShowFromTop();
    h.app.undo().Reset();
    h.app.files().PictureKept();
  }
  void Keys(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) h.keys.Push(k);
    h.Run();
  }
  int Top() { return h.app.view().Top(); }
  // The picture row label that screen row shows.
  std::string Shown(int row) {
    std::string text = h.Text(row, 1, 6);
    return text.substr(0, text.find(' '));
  }
  std::string PictureText(int row, int first, int count) {
    const std::vector<ScreenCell> cells = h.app.view().Snapshot();
    std::string text;
    for (int c = first; c < first + count; ++c) {
      text.push_back(static_cast<char>(cells[static_cast<size_t>((row - 1) * 80 + c - 1)].ch));
    }
    return text;
  }

  Headless h;
};

std::vector<KeyCode> Repeat(KeyCode key, int n) {
  return std::vector<KeyCode>(static_cast<size_t>(n), key);
}

TEST_F(TallEditing, TheViewMovesAtEveryEdgeWhereThePictureGoesOn) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int top, row, col;
  };
  std::vector<KeyCode> toRow24 = Repeat(key::Down, 23);
  auto then = [&](std::vector<KeyCode> more) {
    std::vector<KeyCode> all = toRow24;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {"Down on row 24", then({key::Down}), 2, 24, 1},
      {"Down, then Up on row 1 goes back", then({key::Down, key::PgUp, key::Up}), 1, 1, 1},
      {"Up on the first picture row", {key::Up}, 1, 1, 1},
      {"Enter on row 24", then({key::Right, key::Enter}), 2, 24, 1},
      {"PgDn on another row only moves the cursor", {key::PgDn}, 1, 24, 1},
      {"PgDn on row 24 moves a screen", {key::PgDn, key::PgDn}, 25, 24, 1},
      {"PgUp on row 1 moves a screen back",
       {key::PgDn, key::PgDn, key::PgDn, key::PgUp, key::PgUp},
       25,
       1,
       1},
      {"PgDn stops at the last screen", Repeat(key::PgDn, 9), 77, 24, 1},
      {"Down stops at the last row", {key::CtrlEnd, key::Down}, 77, 24, 1},
      {"Ctrl-End, then Ctrl-Home", {key::End, key::CtrlEnd, key::CtrlHome}, 1, 1, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeTall(100);
    h.app.text().SetLoopCursor(1, 1);
    Keys(c.keys);
    EXPECT_EQ(Top(), c.top);
    EXPECT_EQ(h.CursorRow(), c.row);
    EXPECT_EQ(h.CursorCol(), c.col);
    EXPECT_EQ(Shown(1), Label(c.top));
    EXPECT_EQ(Shown(24), Label(c.top + 23));
    const std::string status = "Row " + std::to_string(c.top + c.row - 1) + "/100";
    EXPECT_EQ(h.app.screen().ReadText(25, 22, 12),
              std::string(11 - status.size(), ' ') + status + " ");
  }
}

// Four- and five-digit heights keep a label in the 11 columns between Learn and the set.
TEST_F(TallEditing, TheRowSaysRowAtEveryHeight) {
  for (const auto& [rows, keys, shown] : {std::tuple{999, key::CtrlEnd, "Row 999/999"},
                                          {4961, key::CtrlHome, "Row 1/4961"},
                                          {4961, key::CtrlEnd, "R 4961/4961"},
                                          {10000, key::CtrlEnd, "Row 10000"}}) {
    SCOPED_TRACE(shown);
    MakeTall(rows);
    Keys({keys});
    EXPECT_EQ(h.app.screen().ReadText(25, 22, 11), std::string(11 - strlen(shown), ' ') + shown);
  }
}

TEST_F(TallEditing, TypingOffTheEndOfTheLastScreenRowMovesTheView) {
  MakeTall(50);
  Keys(Repeat(key::Down, 23));
  Keys({key::End});
  h.Type("XY");
  EXPECT_EQ(Top(), 2);
  EXPECT_EQ(PictureText(24, 80, 1), "X");
  EXPECT_EQ(PictureText(25, 1, 3), "Y25");
  EXPECT_EQ(h.CursorRow(), 24);
  EXPECT_EQ(h.CursorCol(), 2);
}

TEST_F(TallEditing, LineCommandsMoveEveryRowBelow) {
  MakeTall(60);
  Keys({key::PgDn, key::PgDn});  // rows 25-48 on the screen, the cursor on 48
  Keys(Repeat(key::Up, 13));     // picture row 35
  Keys({key::AltI});
  EXPECT_EQ(PictureText(35, 1, 3), "   ");
  EXPECT_EQ(PictureText(36, 1, 3), "r35");
  EXPECT_EQ(PictureText(60, 1, 3), "r59");  // the last row went off the end
  Keys({key::AltY, key::AltY});
  EXPECT_EQ(PictureText(35, 1, 3), "r36");
  EXPECT_EQ(PictureText(59, 1, 3), "   ");
  EXPECT_EQ(PictureText(60, 1, 3), "   ");
  EXPECT_EQ(PictureText(34, 1, 3), "r34");
}

TEST_F(TallEditing, UndoBringsTheViewBackToAChangeFarAbove) {
  MakeTall(400);
  Keys(Repeat(key::Down, 4));
  h.Type("hello");
  Keys({key::CtrlEnd});
  h.Type("end");
  EXPECT_EQ(Top(), 377);
  EXPECT_EQ(PictureText(400, 6, 3), "end");
  Keys({key::AltBackspace});  // the typing on the last row
  EXPECT_EQ(PictureText(400, 6, 3), "   ");
  EXPECT_EQ(Top(), 377);
  Keys({key::AltBackspace});  // 395 rows up
  EXPECT_EQ(PictureText(5, 1, 5), "r5   ");
  EXPECT_LE(Top(), 5);
  EXPECT_EQ(h.CursorRow(), 5 - Top() + 1);
  EXPECT_EQ(h.CursorCol(), 1);
  Keys({key::CtrlEnd, key::AltZ});
  EXPECT_EQ(PictureText(5, 1, 5), "hello");
  EXPECT_EQ(PictureText(400, 6, 3), "   ");
  EXPECT_EQ(h.CursorRow(), 5 - Top() + 1);
  // Line commands that moved rows off the screen are undone too.
  Keys({key::PgUp, key::AltI});
  EXPECT_EQ(PictureText(400, 1, 3), "r39");
  Keys({key::AltBackspace});
  EXPECT_EQ(PictureText(400, 1, 4), "r400");
}

TEST_F(TallEditing, ClearingAsksWhetherTheScreenOrTheWholePicture) {
  struct Case {
    char answer;
    int height;
    const char* row1;   // what picture row 1 then holds
    const char* row30;  // and row 30, on the screen when Alt-C came
  };
  for (const Case& c :
       {Case{'s', 80, "r1", "  "}, Case{'p', 24, "  ", ""}, Case{'\x1b', 80, "r1", "r3"}}) {
    SCOPED_TRACE(c.answer);
    MakeTall(80);
    Keys({key::PgDn, key::PgDn});  // rows 25-48 shown
    h.keys.Push(key::AltC);
    h.Type(std::string("y") + c.answer);
    EXPECT_EQ(h.app.view().Height(), c.height);
    EXPECT_EQ(PictureText(1, 1, 2), c.row1);
    if (c.height > 30) {
      EXPECT_EQ(PictureText(30, 1, 2), c.row30);
    }
  }
}

TEST_F(TallEditing, TheHeightChangesAtAltEAndAsksBeforeCuttingRowsThatHoldSomething) {
  h.app.state().ClearAttr = 0x1F;
  auto height = [&](const std::string& rows, const std::string& answer) {
    h.keys.Push({key::AltE, key::Up, key::Backspace, key::Backspace, key::Backspace});
    h.Type(rows + "\r" + answer);
  };
  height("60", "");
  EXPECT_EQ(h.app.view().Height(), 60);
  EXPECT_EQ(h.app.view().Snapshot()[59 * 80 + 79], (ScreenCell{' ', 0x1F}));
  h.app.view().Store().Row(50)[0].ch = 'x';
  height("30", "n");
  EXPECT_EQ(h.app.view().Height(), 60);
  height("30", "y");
  EXPECT_EQ(h.app.view().Height(), 30);
  height("24", "");  // nothing below row 24 holds anything now
  EXPECT_EQ(h.app.view().Height(), 24);
}

TEST_F(TallEditing, AFloatingBlockIsCarriedAScreenOnAndStampedThere) {
  for (const char lift : {'c', 'm'}) {
    SCOPED_TRACE(lift);
    MakeTall(100);
    // Rows 1-2, columns 1-3 marked and lifted; PgDn carries it to rows 25-48.
    h.keys.Push({key::AltB, ' ', key::Right, key::Right, key::Down, ' '});
    h.keys.Push({KeyCode{static_cast<uint8_t>(lift)}, key::PgDn, key::Down, 's', key::Esc});
    h.Run();
    EXPECT_EQ(PictureText(26, 1, 3), "r1 ");
    EXPECT_EQ(PictureText(27, 1, 3), "r2 ");
    EXPECT_EQ(PictureText(28, 1, 3), "r28");
    // Copy left the block where it was; Move's Esc put it back there, on its own screen.
    EXPECT_EQ(PictureText(1, 1, 3), "r1 ");
    EXPECT_EQ(PictureText(2, 1, 3), "r2 ");
    EXPECT_EQ(Top(), lift == 'm' ? 1 : 25);
  }
}

// A picture of one screen: Ctrl-End and Ctrl-Home go to rows 24 and 1, the column kept and
// nothing typed; the other keys that move the view do what they always did.
TEST_F(TallEditing, APictureOfOneScreenBehavesAsBefore) {
  h.keys.Push({key::Right, key::Right, key::Ins});
  h.Type("ab");
  Keys({key::CtrlEnd});
  EXPECT_EQ(h.CursorRow(), 24);
  EXPECT_EQ(h.CursorCol(), 5);
  Keys({key::Down, key::CtrlHome});
  EXPECT_EQ(h.CursorRow(), 1);
  EXPECT_EQ(h.CursorCol(), 5);
  // In insert mode a typed key would have pushed the row on.
  EXPECT_EQ(h.Text(1, 1, 6), "  ab  ");
  EXPECT_EQ(Top(), 1);
  Keys(Repeat(key::Down, 30));
  h.Type("\r\r");
  EXPECT_EQ(h.CursorRow(), 24);
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(h.app.screen().ReadText(25, 22, 11), std::string(11, ' '));
}

}  // namespace
}  // namespace mosaikon
