#include "dialogs/file_name_field.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialog_fixture.h"
#include "files/screen_files.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using dialog_test::DialogFixture;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

class FileNameFieldTest : public DialogFixture {
 protected:
  std::string Ask(std::string_view offered = {}) { return app.prompts().AskFileName(offered); }
  ScratchDir dir;
};

TEST_F(FileNameFieldTest, TypedCodePage437BecomesUtf8AndControlsStayOut) {
  // 0x82 is é, 0xE1 is ß; Ctrl-J and Ctrl-A are not taken, nor is a bare 7Fh.
  keys.Type("caf\x82\x0a\x01\x7f \xe1.ans\r");
  EXPECT_EQ(Ask(), "café ß.ans");
  EXPECT_EQ(Text(25, 12, 11), "caf\x82 \xe1.ans ");
  keys.Type("a\x1b");
  EXPECT_EQ(Ask(), "");
}

TEST_F(FileNameFieldTest, LongNamesScrollSideways) {
  const std::string name = std::string(100, 'a') + "/end.ans";
  bool looked = false;
  keys.beforeRead = [&](size_t taken) {
    if (taken != name.size()) return;  // just before Enter
    looked = true;
    EXPECT_EQ(Text(25, 1, 11), " Filename: ");
    EXPECT_EQ(Cell(25, 12).ch, 0xAE);  // the start is scrolled away
    EXPECT_EQ(Text(25, 13, 67), std::string(59, 'a') + "/end.ans");
    EXPECT_EQ(app.screen().CursorCol(), 80);
    EXPECT_TRUE(AttrRun(25, 1, 80, 0x1F));
  };
  keys.Type(name + "\r");
  EXPECT_EQ(Ask(), name);
  EXPECT_TRUE(looked);
}

TEST_F(FileNameFieldTest, NamesStopAtThePathLimit) {
  const size_t limit = FileNameField::MaxNameBytes();
  keys.Type(std::string(limit - 1, 'x') + "\x82y\r");  // é takes two bytes: no room
  EXPECT_EQ(Ask(), std::string(limit - 1, 'x') + "y");
}

TEST_F(FileNameFieldTest, OfferedNameIsTakenEditedOrReplaced) {
  keys.Type("\r");
  EXPECT_EQ(Ask("pic.ans"), "pic.ans");
  keys.Type(
      "\x08\x08\x08"
      "avt\r");
  EXPECT_EQ(Ask("pic.ans"), "pic.avt");
  keys.Type("new\r");
  EXPECT_EQ(Ask("pic.ans"), "new");
  // Shown marked until the first key.
  keys.beforeRead = [&](size_t taken) {
    if (taken == 6) {
      EXPECT_TRUE(AttrRun(25, 12, 7, 0x70));
    }
  };
  keys.Type("\r");
  EXPECT_EQ(Ask("pic.ans"), "pic.ans");
  // Bytes that are no UTF-8 stay as they were, shown as '?'.
  keys.beforeRead = nullptr;
  keys.Type("\r");
  EXPECT_EQ(Ask("\xff\xfe.ans"), "\xff\xfe.ans");
  EXPECT_EQ(Text(25, 12, 6), "??.ans");
}

TEST_F(FileNameFieldTest, TildeIsTheHomeDirectory) {
  EXPECT_EQ(ExpandHome("~/art/x.ans", "/home/me"), "/home/me/art/x.ans");
  EXPECT_EQ(ExpandHome("~/x", "/home/me/"), "/home/me/x");
  EXPECT_EQ(ExpandHome("a~/x", "/home/me"), "a~/x");
  EXPECT_EQ(ExpandHome("~x", "/home/me"), "~x");
  EXPECT_EQ(ExpandHome("~/x", ""), "~/x");

  const std::string home = fs::current_path().string();
  ASSERT_EQ(setenv("HOME", home.c_str(), 1), 0);
  keys.Type("~/in home.ans\r");
  EXPECT_EQ(Ask(), home + "/in home.ans");
}

// The whole road: a 60-character path, an absolute one, and a name with a space and an é
// typed at Alt-S and Alt-L in the running editor.
TEST_F(FileNameFieldTest, LongPathsAtSaveAndLoad) {
  fs::create_directories("art/pack/of/long/folder/names");
  const std::string relative = "art/pack/of/long/folder/names/" + std::string(26, 't') + ".ans";
  ASSERT_EQ(relative.size(), 60u);
  const std::string absolute = fs::current_path().string() + "/abs olute.avt";
  app.screen().CellAt(1, 1) = {'Q', 0x1E};
  for (const std::string& name : {relative, absolute, std::string("caf\x82.ans")}) {
    SCOPED_TRACE(name);
    keys.Push({key::AltS});
    keys.Type(name + "\r" + (name.ends_with(".avt") ? "vn" : "an"));
    keys.Push({key::AltC});
    keys.Type("y");
    keys.Push({key::AltL});
    keys.Type(name + "\r");
    try {
      app.Run();
    } catch (const InputClosed&) {
    }
    EXPECT_EQ(Cell(1, 1).ch, 'Q');
  }
  EXPECT_TRUE(fs::exists(relative));
  EXPECT_TRUE(fs::exists(absolute));
  EXPECT_TRUE(fs::exists("café.ans"));
  EXPECT_EQ(app.files().LastName(), "caf\xc3\xa9.ans");
}

}  // namespace
}  // namespace mosaikon
