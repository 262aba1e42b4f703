/*
 * Checks the clear question and the delete dialog through their return values, the text they leave
 * in row 25 and, for deletion, the files on disk. Keys are scripted in advance, and a key still
 * pending afterwards shows that a question was not asked. Tests that touch files declare a
 * ScratchDir first and use relative names.
 */
#include "dialogs/clear_and_delete.h"

#include <fstream>

#include "dialog_fixture.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using dialog_test::DialogFixture;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

class ClearAndDeleteTest : public DialogFixture {
 protected:
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // dialog runs.
  void Touch(const std::string& name) { std::ofstream(name) << "x"; }
  ClearAndDelete dialogs{app.screen(), app.prompts()};
};

TEST_F(ClearAndDeleteTest, OnlyYAnswersTheClearQuestionYes) {
  const struct {
    KeyCode key;
    int expected;
  } cases[] = {{'Y', 1}, {'y', 1}, {'n', 0}, {'N', 0}, {key::Enter, 0}, {key::Esc, 0}, {'x', 0}};
  PaintPicture();
  const Screen::Page before = screen().Cells();
  for (const auto& c : cases) {
    keys.Push({c.key});
    EXPECT_EQ(dialogs.ClearScreenQuestion(), c.expected) << c.key;
    EXPECT_EQ(keys.Pending(), 0u);
    // The 68 characters fill columns 2-69, which puts the cursor on the last of the two trailing
    // blanks.
    EXPECT_EQ(Text(25, 2, 68),
              "Are you sure you want to clear the screen (ALL DATA WILL BE LOST):  ");
    EXPECT_EQ(screen().CursorRow(), 25);
    EXPECT_EQ(screen().CursorCol(), 69);
    // The question decides; the picture stays for the edit loop to clear.
    for (size_t i = 0; i < 24 * kScreenCols; ++i) ASSERT_EQ(screen().Cells()[i], before[i]);
  }
}

TEST_F(ClearAndDeleteTest, EmptyNameAsksNothing) {
  ScratchDir dir;
  Touch("keep.ans");
  for (KeyCode end : {key::Enter, key::Esc}) {
    // The 'y' is bait: if the delete question came up after an empty name, it would be taken and
    // nothing would be pending.
    keys.Push({end, 'y'});
    EXPECT_EQ(dialogs.DeleteFileDialog(), 0);
    EXPECT_EQ(keys.Pending(), 1u) << "a question was asked";
    EXPECT_EQ(Text(25, 2, 10), "Filename: ");
    keys.Clear();
  }
  EXPECT_TRUE(fs::exists("keep.ans"));
}

TEST_F(ClearAndDeleteTest, NameKeepsItsCaseAndOnlyYDeletes) {
  ScratchDir dir;
  const struct {
    KeyCode answer;
    bool deleted;
  } cases[] = {{'y', true}, {'Y', true}, {'n', false}, {key::Enter, false}, {key::Esc, false}};
  for (const auto& c : cases) {
    // All three files are made anew each round, since the round before may have deleted one. They
    // differ only in case, so a dialog that changed the case would hit the wrong file.
    Touch("Test.ans");
    Touch("TEST.ANS");
    Touch("test.ans");
    keys.Type("Test.ans");
    keys.Push({key::Enter, c.answer});
    EXPECT_EQ(dialogs.DeleteFileDialog(), c.deleted ? 1 : 0) << c.answer;
    EXPECT_EQ(Text(25, 1, 34), " Delete File: (Test.ans) (y/N):   ");
    EXPECT_EQ(screen().CursorCol(), 33);  // just behind the question
    EXPECT_TRUE(AttrRun(25, 1, 80, 31));
    EXPECT_EQ(fs::exists("Test.ans"), !c.deleted) << c.answer;
    EXPECT_TRUE(fs::exists("TEST.ANS"));
    EXPECT_TRUE(fs::exists("test.ans"));
  }
}

// Names are as long as paths can be; one too long for the row is shown by its end.
TEST_F(ClearAndDeleteTest, LongNamesAreDeletedWhole) {
  ScratchDir dir;
  fs::create_directories("art/pack");
  const std::string name = "art/pack/" + std::string(51, 'n');  // 60 characters
  Touch(name);
  Touch("abcdefghijkl");
  keys.Type(name);
  keys.Push({key::Enter, 'y'});
  EXPECT_EQ(dialogs.DeleteFileDialog(), 1);
  EXPECT_FALSE(fs::exists(name));
  EXPECT_TRUE(fs::exists("abcdefghijkl"));
  const std::string row = Text(25, 1, 80);
  // The mark 0xAE in column 16 stands for the cut-off start. The name's end follows in columns
  // 17-69, so 53 of its 60 characters are shown.
  EXPECT_EQ(row.substr(1, 15), "Delete File: (\xAE");
  EXPECT_EQ(row.find("nnn) (y/N): "), 66u);
  EXPECT_EQ(app.screen().CursorCol(), 79);
}

TEST_F(ClearAndDeleteTest, WhatCannotBeDeletedStaysQuietly) {
  ScratchDir dir;
  // An empty directory is the telling case, because the standard remove calls would delete it just
  // like a file.
  fs::create_directory("emptydir");
  for (const char* name : {"missing.ans", "emptydir", "no/such/dir"}) {
    keys.Type(name);
    keys.Push({key::Enter, 'y'});
    EXPECT_EQ(dialogs.DeleteFileDialog(), 0) << name;
  }
  EXPECT_TRUE(fs::is_directory("emptydir"));
}

}  // namespace
}  // namespace mosaikon
