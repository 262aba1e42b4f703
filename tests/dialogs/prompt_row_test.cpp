/*
 * Drives the prompts of the status row, row 25, with scripted keys and checks return values,
 * screen cells and the key queue. Keys are queued first and the prompt then takes what it needs,
 * so the number still pending shows how many it consumed. The fixture's tests call the prompt
 * object directly, while the stale-key test sends its keys through the whole edit loop. Text here
 * takes a row, a first column and a last column, so 1 to 11 yields eleven characters.
 */
#include "dialogs/prompt_row.h"

#include <gtest/gtest.h>

#include <vector>

#include "cli/headless.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

class PromptRowTest : public ::testing::Test {
 protected:
  PromptRow& prompts() { return h.app.prompts(); }
  Headless h;
};

TEST_F(PromptRowTest, StatusPromptBlanksTheRowInWhiteOnBlue) {
  prompts().StatusPrompt("Filename: ");
  EXPECT_EQ(h.Text(25, 1, 11), " Filename: ");
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(h.Cell(25, c).attr, 31) << c;
  EXPECT_EQ(h.Cell(25, 80).ch, ' ');
  EXPECT_EQ(h.app.windows().CurrentWindow().textAttr, 31);
}

// The rules differ in how they read keys other than y and n: Enter means no under YesKeyOnly but
// yes under YesOrEnter. StrictYesNo reads on past 'x' and Esc until a key counts as an answer, so
// its first case uses up three keys.
TEST_F(PromptRowTest, AnswerRules) {
  struct Case {
    AnswerRule rule;
    std::vector<KeyCode> keys;
    int answer;
    size_t left;  // keys still waiting afterwards
  } cases[] = {
      {AnswerRule::YesKeyOnly, {'y'}, 1, 0},
      {AnswerRule::YesKeyOnly, {key::Enter}, 0, 0},
      {AnswerRule::YesKeyOnly, {key::Esc}, 0, 0},
      {AnswerRule::YesOrEnter, {key::Enter}, 1, 0},
      {AnswerRule::YesOrEnter, {'Y'}, 1, 0},
      {AnswerRule::YesOrEnter, {'n'}, 0, 0},
      {AnswerRule::StrictYesNo, {'x', key::Esc, 'n'}, 0, 0},
      {AnswerRule::StrictYesNo, {'x', key::Enter}, 1, 0},
      {AnswerRule::AnyButNo, {'N'}, 0, 0},
      {AnswerRule::AnyButNo, {key::Esc}, 1, 0},
      // A key without a character reads as 0; its scan code waits as the next character.
      {AnswerRule::YesKeyOnly, {key::Up, 'y'}, 0, 1},
  };
  for (const Case& c : cases) {
    ScriptedKeys& keys = h.keys;
    for (KeyCode k : c.keys) keys.Push(k);
    EXPECT_EQ(prompts().AskYesNo("Really? ", 10, c.rule), c.answer);
    EXPECT_EQ(keys.Pending(), c.left);
    EXPECT_EQ(h.CursorRow(), 25);
    // "Really? " fills columns 2 to 9, and the cursor waits at the column passed in, 10.
    EXPECT_EQ(h.CursorCol(), 10);
    while (keys.Pending()) keys.ReadKey();
  }
}

TEST_F(PromptRowTest, ExtendedKeyIsOneReadOfZero) {
  // F1 takes up one read and gives 0; the second read already returns 'a', with nothing of F1 in
  // between.
  h.keys.Push({key::F1, 'a'});
  EXPECT_EQ(prompts().ReadKeyChar(), 0);
  EXPECT_EQ(prompts().ReadKeyChar(), 'a');
}

TEST_F(PromptRowTest, LineInputEchoesAndColoursTheField) {
  h.app.screen().FillRect(25, 1, 1, 80, 0x40, '.');
  prompts().StatusPrompt("Filename: ");
  h.app.screen().SetCursor(25, 12);
  h.keys.Type("ab");
  h.keys.Push({key::Up, key::F1, key::Enter});
  std::string name;
  EXPECT_EQ(prompts().LineInput(name, 12, ' '), 1);
  EXPECT_EQ(name, "ab");
  EXPECT_EQ(h.Text(25, 12, 14), "ab ");
  EXPECT_EQ(h.CursorCol(), 14);
  // The colour covers the field's full width of 12, columns 12 to 23, although only two characters
  // were typed.
  for (int c = 12; c < 24; ++c) EXPECT_EQ(h.Cell(25, c).attr, 31) << c;
}

TEST_F(PromptRowTest, LineInputLimitsBackspaceAndEsc) {
  std::string text;
  h.app.screen().SetOutputPos(25, 60);
  h.app.screen().SetCursor(25, 60);
  h.keys.Push(key::Backspace);  // nothing to take back: no echo
  // With a limit of 1, '7' is accepted and '8' refused. One Backspace therefore empties the field
  // and '9' fits, leaving the cursor at 60 + 1.
  h.keys.Type("78");
  h.keys.Push({key::Backspace, '9', key::Enter});
  EXPECT_EQ(prompts().LineInput(text, 1, ' '), 1);
  EXPECT_EQ(text, "9");
  EXPECT_EQ(h.Cell(25, 60).ch, '9');
  EXPECT_EQ(h.CursorCol(), 61);

  h.keys.Type("abc");
  h.keys.Push(key::Esc);
  // Esc reports false and also empties the string, which still held "9" from the call before.
  EXPECT_FALSE(prompts().LineInput(text, 12, ' '));
  EXPECT_EQ(text, "");
}

TEST_F(PromptRowTest, QuitChooserLettersArrowsAndEsc) {
  h.app.windows().OpenWindow(0, 0, 5, 40, 0x1F, 0x1E, 1, 1);
  struct Case {
    std::vector<KeyCode> keys;
    QuitChoice item;
  } cases[] = {
      {{key::Enter}, QuitChoice::Yes},
      {{key::Esc}, QuitChoice::Escape},
      {{'y'}, QuitChoice::Yes},
      {{'n'}, QuitChoice::No},
      {{'S'}, QuitChoice::Shell},
      {{key::Left, key::Enter}, QuitChoice::Shell},
      {{key::Left, key::Right, key::Enter}, QuitChoice::Yes},
      {{'x', key::Right, key::Enter}, QuitChoice::No},
  };
  // Every call starts on Yes again, whatever the previous case chose: Left from there wraps to
  // Shell, and Left then Right returns to Yes.
  for (const Case& c : cases) {
    for (KeyCode k : c.keys) h.keys.Push(k);
    EXPECT_EQ(prompts().ChooseQuitItem(), c.item);
  }
  // Box interior starts at row 12, column 22: Shell (item 3) spans columns 49-57.
  prompts().HighlightQuitItem(3);
  EXPECT_EQ(h.Cell(13, 49).attr, 12);
  EXPECT_EQ(h.Cell(13, 57).attr, 12);
  EXPECT_EQ(h.Cell(13, 40).attr, 31);
  prompts().HighlightQuitItem(2);
  EXPECT_EQ(h.Cell(13, 45).attr, 12);
  EXPECT_EQ(h.Cell(13, 49).attr, 31);  // shared column goes to the Shell item
  h.app.windows().CloseWindow();
}

// Keys pressed at one question never answer the next: the scan code of Alt-2 (7900h) is 'y',
// Shift-F6's (5900h) is 'Y' and Down's is 'P'. Each question is still waiting when the keys run
// out.
TEST(StaleKeys, QuestionsWaitForTheirOwnAnswer) {
  testing_support::ScratchDir dir;
  testing_support::WriteBytes("keep.txt", "kept");
  testing_support::WriteBytes("pic.bin", std::string(4000, 'x'));
  // In the first three cases Alt-H opens the help page and the second key closes it. The third key
  // then starts a command whose question that closing key must not answer.
  const struct {
    std::vector<KeyCode> keys;
    std::string question;
  } cases[] = {
      {{key::AltH, KeyCode{0x7900}, key::AltC}, "Are you sure"},
      {{key::AltH, KeyCode{0x5900}, key::AltK, 'k', 'e', 'e', 'p', '.', 't', 'x', 't', '\r'},
       "Delete File"},
      {{key::AltH, key::Down, key::AltL, 'l', 'p', 'i', 'c', '.', 'b', 'i', 'n', '\r'},
       "Is this a Binary"},
      // Del's scan code (5300h) is 'S': it must not save over the unsaved-changes question.
      {{key::AltX, 'y', key::Del}, "The picture has unsaved changes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    Headless h;
    h.Type("abc");
    for (KeyCode k : c.keys) h.keys.Push(k);
    h.Run();
    // The question starts in column 2, so its last column is its length plus 1.
    EXPECT_EQ(h.Text(25, 2, 1 + static_cast<int>(c.question.size())), c.question);
    EXPECT_EQ(testing_support::ReadBytes("keep.txt"), "kept");
    // A leaked 'y' would have confirmed the clear and wiped the typed text.
    if (c.keys[2] == key::AltC) {
      EXPECT_EQ(h.Text(1, 1, 3), "abc");
    }
  }
}

}  // namespace
}  // namespace mosaikon
