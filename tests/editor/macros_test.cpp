#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "cli/headless.h"

namespace mosaikon {
namespace {

constexpr KeyCode Alt(int digit) {
  return digit == 0 ? key::Alt0 : static_cast<KeyCode>(key::Alt1 + ((digit - 1) << 8));
}
constexpr std::string_view kSlotQuestion = "Which MACRO key to save sequence to (0-9,Q): ";
constexpr std::string_view kOverwriteQuestion = "MACRO key contains a sequence, overwrite (Y/n)?  ";
constexpr std::string_view kFullQuestion = "MACRO KEY FILLED! Do you wish to save (Y/n):  ";

class Macros : public ::testing::Test {
 protected:
  void Go(int row, int col) {
    h.app.text().SetLoopCursor(row, col);
    h.app.screen().SetCursor(row, col);
  }
  // Learns the text's keys and saves them into the slot.
  void Learn(const std::string& text, int slot) {
    h.keys.Push(key::AltEquals);
    h.keys.Type(text);
    h.keys.Push(key::AltEquals);
    h.keys.Type(std::to_string(slot));
    h.Run();
  }
  std::string Row25() { return h.Text(25, 2, 80); }
  bool Asking(std::string_view question) {
    return h.Text(25, 2, 1 + static_cast<int>(question.size())) == question;
  }
  const MacroTables& m() { return h.app.macros(); }

  Headless h;
};

TEST_F(Macros, LearnModeOnAndOffWithNothingBetweenAsksNothing) {
  h.keys.Push({key::AltEquals, key::AltEquals});
  h.keys.Type("x");
  h.Run();
  // Had a question been asked, it would have taken the x.
  EXPECT_EQ(h.Cell(1, 1).ch, 'x');
  EXPECT_FALSE(h.app.state().LearnMode);
  for (int slot = 0; slot < kMacroSlots; ++slot) EXPECT_EQ(m().MacroLast[slot], -1);
  EXPECT_EQ(h.Text(25, 17, 21), "     ");
}

TEST_F(Macros, LearnMarkerWhileLearningAndCursorPutBack) {
  Go(4, 9);
  h.Press(key::AltEquals);
  EXPECT_EQ(h.Text(25, 17, 21), "Learn");
  EXPECT_EQ(h.Cell(25, 17).attr, 12);
  EXPECT_EQ(h.CursorRow(), 4);
  EXPECT_EQ(h.CursorCol(), 9);
  h.Type("ab");
  h.keys.Push(key::AltEquals);
  h.keys.Type("1");
  h.Run();
  EXPECT_EQ(h.Text(25, 17, 21), "     ");
  EXPECT_EQ(h.Text(25, 34, 38), "Set:1");
  EXPECT_EQ(h.CursorRow(), 4);
  EXPECT_EQ(h.CursorCol(), 11);
}

TEST_F(Macros, ReplaysInTheRecordedColoursAndKeepsTheLastOne) {
  // Colour steps act while learning but are not recorded.
  h.keys.Push(key::AltEquals);
  h.keys.Type("a");
  h.keys.Push(key::CtrlDown);
  h.keys.Type("b");
  h.keys.Push(key::CtrlDown);
  h.keys.Type("c");
  h.keys.Push(key::AltEquals);
  h.keys.Type("3");
  h.Run();
  EXPECT_EQ(m().MacroLast[3], 2);
  EXPECT_EQ(m().MacroLength(3), 3);

  h.keys.Push({key::CtrlUp, key::CtrlUp});  // back to 15, and the sample with it
  Go(10, 40);
  h.Press(Alt(3));
  EXPECT_EQ(h.Cell(10, 40), (ScreenCell{'a', 15}));
  EXPECT_EQ(h.Cell(10, 41), (ScreenCell{'b', 14}));
  EXPECT_EQ(h.Cell(10, 42), (ScreenCell{'c', 13}));
  EXPECT_EQ(h.app.state().CurrentAttr, 13);
  EXPECT_FALSE(h.app.state().MacroPlaying);
  // The sample shows the colour the replay left in force.
  EXPECT_EQ(h.Cell(25, 10).attr, 13);
}

TEST_F(Macros, MovesAndLineKeysReplayFromWhereTheCursorIs) {
  h.keys.Push(key::AltEquals);
  h.keys.Type("xy");
  h.keys.Push({key::Down, key::Left, key::Left, key::AltEquals});
  h.keys.Type("0");
  h.Run();
  Go(5, 7);
  for (int i = 0; i < 3; ++i) h.Press(Alt(0));
  EXPECT_EQ(h.Text(5, 7, 8), "xy");
  EXPECT_EQ(h.Text(6, 7, 8), "xy");
  EXPECT_EQ(h.Text(7, 7, 8), "xy");
  EXPECT_EQ(h.CursorRow(), 8);
  EXPECT_EQ(h.CursorCol(), 7);
}

TEST_F(Macros, FunctionKeysAreRecordedAsTheirCharacters) {
  h.keys.Push({key::AltEquals, key::F1, key::AltEquals});
  h.keys.Type("4");
  h.Run();
  EXPECT_EQ(m().MacroKeys[4][0] & 0xFF, 0xDA);  // the character, not the key
  EXPECT_EQ(m().MacroLength(4), 1);
  h.keys.Push({0x6900 /* Alt-F2: double lines */, key::Enter, Alt(4)});
  h.Run();
  EXPECT_EQ(h.Cell(2, 1).ch, 0xDA);
  // A set character must never come back as the empty entry that ends a macro.
  for (int set = 0; set < kCharSets; ++set) {
    for (int n = 0; n < kKeysPerSet; ++n) EXPECT_NE(FunctionKeyChar(h.app.sets(), set, n), 0xFFFF);
  }
}

TEST_F(Macros, OverwriteQuestionWhenTheSlotIsTaken) {
  Learn("old", 3);
  h.keys.Push(key::AltEquals);
  h.keys.Type("n");
  h.keys.Push(key::AltEquals);
  h.keys.Type("3");
  h.Run();
  EXPECT_TRUE(Asking(kOverwriteQuestion)) << Row25();
  EXPECT_EQ(h.CursorRow(), 25);
  EXPECT_EQ(h.CursorCol(), 50);
}

TEST_F(Macros, OverwriteAnsweredNoAsksForTheSlotAgain) {
  Learn("old", 3);
  h.keys.Push(key::AltEquals);
  h.keys.Type("n");
  h.keys.Push(key::AltEquals);
  h.keys.Type("3n");
  h.Run();
  EXPECT_TRUE(Asking(kSlotQuestion)) << Row25();
  EXPECT_EQ(h.CursorCol(), 45);
}

TEST_F(Macros, OverwriteAnsweredNoThenAnotherSlot) {
  Learn("old", 3);
  h.keys.Push(key::AltEquals);
  h.keys.Type("new");
  h.keys.Push(key::AltEquals);
  h.keys.Type("3n4");
  h.Run();
  EXPECT_EQ(m().MacroLength(3), 3);
  EXPECT_EQ(m().MacroKeys[3][0], 'o');
  EXPECT_EQ(m().MacroKeys[4][0], 'n');
  EXPECT_EQ(m().RecordIndex, -1);
}

TEST_F(Macros, AnyOtherAnswerOverwrites) {
  Learn("longer", 3);
  h.keys.Push(key::AltEquals);
  h.keys.Type("ab");
  h.keys.Push(key::AltEquals);
  h.keys.Type("3x");
  h.Run();
  EXPECT_EQ(m().MacroLength(3), 2);
  EXPECT_EQ(m().MacroLast[3], 1);
  EXPECT_EQ(m().MacroKeys[3][0], 'a');
  // Entries after the new macro are empty again, not left from the longer one.
  EXPECT_EQ(m().MacroKeys[3][2], -1);
  EXPECT_EQ(m().MacroAttrs[3][2], -1);
}

TEST_F(Macros, QuitAtTheSlotQuestionKeepsTheRecordingToAddTo) {
  h.keys.Push(key::AltEquals);
  h.keys.Type("ab");
  h.keys.Push(key::AltEquals);
  h.keys.Type("xq");  // x is not an answer: read again
  h.Run();
  EXPECT_FALSE(h.app.state().LearnMode);
  EXPECT_EQ(m().RecordIndex, 1);
  EXPECT_EQ(h.Text(25, 17, 21), "     ");
  h.Type("z");  // not learning: not recorded
  Learn("c", 5);
  EXPECT_EQ(m().MacroLength(5), 3);
  EXPECT_EQ(m().MacroKeys[5][0], 'a');
  EXPECT_EQ(m().MacroKeys[5][1], 'b');
  EXPECT_EQ(m().MacroKeys[5][2], 'c');
  EXPECT_EQ(m().RecordIndex, -1);
}

TEST_F(Macros, MacroKeysWhileLearningDoNothingAndAreNotRecorded) {
  Learn("q", 5);
  h.keys.Push(key::AltEquals);
  h.keys.Type("a");
  h.keys.Push(Alt(5));
  h.keys.Type("b");
  h.keys.Push(key::AltEquals);
  h.keys.Type("1");
  h.Run();
  EXPECT_EQ(h.Text(1, 1, 3), "qab");
  EXPECT_EQ(m().MacroLength(1), 2);
  EXPECT_EQ(m().MacroKeys[1][1], 'b');
}

TEST(MacroRecording, OnlyTheEditingKeysAreRecorded) {
  struct Case {
    std::initializer_list<KeyCode> keys;  // pressed between an a and a b while learning
    bool recorded;
  };
  const Case cases[] = {
      {{key::Tab}, true},
      {{key::ShiftTab}, true},
      {{key::Ins}, true},
      {{key::Del}, true},
      {{key::AltI}, true},
      {{key::AltY}, true},
      {{key::AltR}, true},
      {{key::AltU}, true},
      {{key::ShiftF10}, true},  // not in the table: typed, so recorded
      {{key::CtrlUp}, false},
      {{key::CtrlLeft}, false},
      {{0x6900 /* Alt-F2 */}, false},
      {{key::CtrlF1}, false},
      {{key::Esc}, false},
      {{key::AltQ}, false},
      {{key::AltH, 'q'}, false},
      {{key::AltT, key::Esc}, false},
      {{key::AltN, key::Esc}, false},
      {{key::AltA, key::Esc}, false},
      {{key::AltBackspace}, false},  // undo and redo act on the picture, not in the macro
      {{key::AltZ}, false},
  };
  for (const Case& c : cases) {
    Headless h;
    h.keys.Push(key::AltEquals);
    h.keys.Type("a");
    h.keys.Push(c.keys);
    h.keys.Type("b");
    h.keys.Push(key::AltEquals);
    h.keys.Type("1");
    h.Run();
    const MacroTables& m = h.app.macros();
    ASSERT_EQ(m.MacroLength(1), c.recorded ? 3 : 2) << std::hex << *c.keys.begin();
    if (c.recorded) {
      EXPECT_EQ(static_cast<KeyCode>(m.MacroKeys[1][1]), *c.keys.begin());
    }
    EXPECT_EQ(m.MacroKeys[1][m.MacroLength(1) - 1], 'b');
  }
}

TEST_F(Macros, AnEmptySlotEndsAtOnce) {
  h.keys.Push(Alt(6));
  h.keys.Type("k");
  h.Run();
  EXPECT_EQ(h.Cell(1, 1).ch, 'k');
  EXPECT_FALSE(h.app.state().MacroPlaying);
}

// Learns n copies of 'a' after switching learning on.
void LearnAs(Headless& h, int n) {
  h.keys.Push(key::AltEquals);
  h.keys.Type(std::string(static_cast<size_t>(n), 'a'));
}

TEST_F(Macros, TheHundredthKeyAsksBeforeItActs) {
  LearnAs(h, 99);
  h.keys.Type("b");
  h.Run();
  EXPECT_TRUE(Asking(kFullQuestion)) << Row25();
  EXPECT_EQ(h.CursorCol(), 47);
  EXPECT_EQ(m().RecordIndex, 99);
  EXPECT_EQ(m().LearnKeys[99], 'b');
  EXPECT_EQ(h.Cell(2, 20).ch, ' ');  // where the b goes: not yet
}

TEST_F(Macros, FullRecordingSavedEndsLearningAndReplaysExactlyAHundredKeys) {
  LearnAs(h, 99);
  h.keys.Type("bxy7");  // x is no answer to the full-buffer question
  h.Run();
  EXPECT_FALSE(h.app.state().LearnMode);
  EXPECT_EQ(h.Text(25, 17, 21), "     ");
  EXPECT_EQ(m().MacroLast[7], 99);
  EXPECT_EQ(m().MacroLength(7), 100);
  EXPECT_EQ(h.Cell(2, 20).ch, 'b');  // the filling key acted after the questions
  EXPECT_EQ(h.CursorRow(), 2);
  EXPECT_EQ(h.CursorCol(), 21);

  Go(5, 1);
  h.keys.Push(Alt(7));
  h.keys.Type("k");  // from the keyboard once the macro is over
  h.Run();
  EXPECT_EQ(h.Text(5, 1, 80), std::string(80, 'a'));
  EXPECT_EQ(h.Text(6, 1, 22), std::string(19, 'a') + "bk ");
}

TEST_F(Macros, AfterNoTheFullRecordingIsKeptAndEachFurtherKeyAsksAgain) {
  LearnAs(h, 99);
  h.keys.Type("bn");
  h.keys.Type("c");
  h.Run();
  // The key after the No asks again, before it acts.
  EXPECT_TRUE(Asking(kFullQuestion)) << Row25();
  EXPECT_EQ(h.Cell(2, 21).ch, ' ');
}

TEST_F(Macros, AfterNoFurtherKeysStillActButAreNeverStored) {
  LearnAs(h, 99);
  h.keys.Type("bn");
  h.keys.Type("cn");
  h.keys.Push({key::Down, 'n'});
  h.Run();
  EXPECT_TRUE(h.app.state().LearnMode);
  EXPECT_EQ(h.Text(25, 17, 21), "Learn");
  EXPECT_EQ(m().RecordIndex, 99);
  EXPECT_EQ(m().LearnKeys[99], 'b');
  EXPECT_EQ(h.Cell(2, 21).ch, 'c');  // acted on the picture
  EXPECT_EQ(h.CursorRow(), 3);       // so did Down
  EXPECT_EQ(h.CursorCol(), 22);

  // Yes at the next one: saved as the hundred keys, learning over, the key acts unrecorded.
  h.keys.Type("dy2");
  h.keys.Type("e");
  h.Run();
  EXPECT_EQ(m().MacroLength(2), 100);
  EXPECT_EQ(m().MacroKeys[2][99], 'b');
  EXPECT_FALSE(h.app.state().LearnMode);
  EXPECT_EQ(m().RecordIndex, -1);
  EXPECT_EQ(h.Text(3, 22, 23), "de");
}

TEST_F(Macros, QuitAfterYesAtTheFullQuestionStaysFullAndLearning) {
  LearnAs(h, 99);
  h.keys.Type("byq");
  h.Run();
  EXPECT_TRUE(h.app.state().LearnMode);
  EXPECT_EQ(h.Text(25, 17, 21), "Learn");
  EXPECT_EQ(m().RecordIndex, 99);
  for (int slot = 0; slot < kMacroSlots; ++slot) EXPECT_EQ(m().MacroLast[slot], -1);
  // Learning off then saves the full recording as it stands.
  h.keys.Type("cn");
  h.keys.Push(key::AltEquals);
  h.keys.Type("9");
  h.Run();
  EXPECT_EQ(m().MacroLength(9), 100);
  EXPECT_EQ(m().MacroKeys[9][99], 'b');
  EXPECT_FALSE(h.app.state().LearnMode);
}

}  // namespace
}  // namespace mosaikon
