#include "dialogs/file_list_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "files/sauce.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using dialog_test::DialogFixture;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

// The window's rows on the screen: the folder, the headings, the names, the foot.
constexpr int kFolderRow = 3, kFirstNameRow = 5, kFootRow = 22;
constexpr int kNameCol = 3;

void Write(const std::string& name, const std::string& bytes = "x") {
  std::ofstream(name, std::ios::binary) << bytes;
}

class FileListTest : public DialogFixture {
 protected:
  FileListTest() {
    keys.beforeRead = [this](size_t taken) {
      if (const auto it = looks_.find(taken); it != looks_.end()) {
        it->second();
        looks_.erase(it);
      }
    };
  }
  ~FileListTest() override { EXPECT_TRUE(looks_.empty()) << "a look was never taken"; }

  std::string Ask(std::string_view offered = {}) { return app.prompts().AskFileName(offered); }
  // What to check just before the key of that number (from 0) is taken.
  void Look(size_t key, std::function<void()> check) { looks_[key] = std::move(check); }
  // Keys typed so far in the script, to number the next look by.
  size_t Typed() const { return typed_; }
  void Type(std::string_view text) {
    keys.Type(text);
    typed_ += text.size();
  }
  void Push(std::initializer_list<KeyCode> k) {
    keys.Push(k);
    typed_ += k.size();
  }

  std::string Trimmed(int row, int col, size_t length) const {
    std::string text = Text(row, col, length);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // The names shown, folders with their '/'; the one under the bar in [].
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (int row = kFirstNameRow; row < kFootRow; ++row) {
      std::string name = Trimmed(row, kNameCol, 30);
      if (name.empty()) continue;
      if (Cell(row, kNameCol).attr == 0x70) name = "[" + name + "]";
      names.push_back(name);
    }
    return names;
  }
  std::string Row(int row) const { return Trimmed(row, kNameCol, 77); }

  ScratchDir dir;

 private:
  std::map<size_t, std::function<void()>> looks_;
  size_t typed_ = 0;
};

TEST_F(FileListTest, TabOrDownListsTheFolderAndEnterPutsTheNameInTheField) {
  fs::create_directory("sub");
  Write("b.ans", std::string(12345, 'b'));
  Write("a.txt");
  Write("notes.md");
  for (KeyCode opener : {key::Tab, key::Down}) {
    Look(Typed() + 1, [&] {
      EXPECT_EQ(Row(kFolderRow), "Folder: " + fs::current_path().string() + "/");
      EXPECT_EQ(Listed(),
                (std::vector<std::string>{"../", "[sub/]", "a.txt", "b.ans", "notes.md"}));
      EXPECT_EQ(Trimmed(kFirstNameRow + 3, 34, 10), "    12,345");
      EXPECT_EQ(Trimmed(kFirstNameRow + 1, 34, 10), "  <folder>");
      EXPECT_EQ(app.screen().CursorHidden(), true);
    });
    Push({opener, key::Down, key::Down, key::Enter});
    // The name stands in the field as if typed: Backspace edits it, Enter takes it.
    Look(Typed(), [&] { EXPECT_EQ(Trimmed(25, 2, 78), "Filename: b.ans"); });
    Push({key::Backspace});
    Type("x\r");
    EXPECT_EQ(Ask(), "b.anx");
  }
}

TEST_F(FileListTest, EscGoesBackToTheFieldAsItWas) {
  Write("other.ans");
  Push({key::Tab, key::Esc});
  Look(Typed(), [&] {
    EXPECT_EQ(Trimmed(25, 2, 78), "Filename: pic.ans");
    EXPECT_TRUE(AttrRun(25, 12, 7, 0x70));  // still offered
    EXPECT_EQ(Text(5, 1, 3), std::string(3, ' ')) << "the window is gone";
  });
  Type("\r");
  EXPECT_EQ(Ask("pic.ans"), "pic.ans");
  // The offered name is under the bar when it is there.
  Look(Typed() + 1, [&] { EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "[other.ans]"})); });
  Push({key::Tab, key::Enter});
  Type("\r");
  EXPECT_EQ(Ask("other.ans"), "other.ans");
}

TEST_F(FileListTest, TypingNarrowsTheList) {
  for (const char* name : {"pic1.ans", "Pic2.ans", "pic10.ans", "logo.ans", "epic.txt", ".pic"}) {
    Write(name);
  }
  Push({key::Tab});
  Type("PIC");
  Look(Typed(), [&] {
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"[epic.txt]", "pic1.ans", "Pic2.ans", "pic10.ans"}));
    EXPECT_EQ(Row(kFootRow), "Names holding: PIC  (4 of 6)");
  });
  Type("1");
  Look(Typed(), [&] {
    EXPECT_EQ(Listed(), (std::vector<std::string>{"[pic1.ans]", "pic10.ans"}));
  });
  Type("x");
  Look(Typed(), [&] {
    EXPECT_EQ(Row(kFirstNameRow), "No name holds that");
    EXPECT_EQ(Row(kFirstNameRow + 1), "");
  });
  Push({key::Enter});  // nothing to take
  Push({key::Backspace, key::Backspace, key::Down, key::Down, key::Down, key::Enter});
  Type("\r");
  EXPECT_EQ(Ask(), "pic10.ans");
  // A dot first shows the hidden names.
  Look(Typed() + 3, [&] { EXPECT_EQ(Listed(), std::vector<std::string>{"[.pic]"}); });
  Push({key::Tab});
  Type(".p\r\r");
  EXPECT_EQ(Ask(), ".pic");
}

TEST_F(FileListTest, FoldersAreEnteredAndLeftAndNamedAsTheFieldNamedThem) {
  fs::create_directories("art/sub dir");
  Write("art/sub dir/deep.ans");
  Write("art/pic2.ans");
  Write("art/pic3.ans");
  Write("top.ans");
  // From the folder the field names, with the bar on the name it names.
  Type("art/pic3.ans");
  Push({key::Tab});
  Look(Typed(), [&] {
    EXPECT_EQ(Row(kFolderRow), "Folder: " + fs::current_path().string() + "/art/");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "sub dir/", "pic2.ans", "[pic3.ans]"}));
  });
  Push({key::Up, key::Up, key::Enter});
  Look(Typed(), [&] { EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "[deep.ans]"})); });
  Push({key::Enter});
  Type("\r");
  EXPECT_EQ(Ask(), "art/sub dir/deep.ans");
  // A folder's own name lists it; Backspace goes up with the bar on the folder left.
  Type("art");
  Push({key::Tab, key::Backspace});
  Look(Typed(), [&] {
    EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "[art/]", "top.ans"}));
  });
  Push({key::Down, key::Enter});
  Type("\r");
  EXPECT_EQ(Ask(), "top.ans");
  // Above the working directory by "..", and back into it.
  const std::string here = fs::current_path().filename().string();
  Push({key::Tab, key::Backspace});
  Look(Typed(), [&] {
    EXPECT_EQ(Row(kFolderRow), "Folder: " + fs::current_path().parent_path().string() + "/");
    const std::vector<std::string> listed = Listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "[" + here + "/]"), listed.end());
  });
  Push({key::Enter, key::Home, key::Enter});  // into it again, then ".." out of it
  Look(Typed(), [&] {
    EXPECT_EQ(Row(kFolderRow), "Folder: " + fs::current_path().parent_path().string() + "/");
  });
  Push({key::Enter, key::End, key::Enter});
  Type("\r");
  EXPECT_EQ(Ask(), "../" + here + "/top.ans");
  // A home folder stays "~/" in the field until it is taken.
  ASSERT_EQ(setenv("HOME", fs::current_path().c_str(), 1), 0);
  Type("~/art/");
  Look(Typed() + 1,
       [&] { EXPECT_EQ(Row(kFolderRow), "Folder: " + fs::current_path().string() + "/art/"); });
  Push({key::Tab, key::End, key::Enter});
  Look(Typed(), [&] { EXPECT_EQ(Trimmed(25, 2, 78), "Filename: ~/art/pic3.ans"); });
  Type("\r");
  EXPECT_EQ(Ask(), fs::current_path().string() + "/art/pic3.ans");
}

TEST_F(FileListTest, AFolderCalledTildeIsNotHome) {
  fs::create_directory("~");
  Write("~/in.ans");
  ASSERT_EQ(setenv("HOME", "/nonexistent", 1), 0);
  Push({key::Tab, key::Enter, key::Enter});
  Type("\r");
  EXPECT_EQ(Ask(), "./~/in.ans");
}

TEST_F(FileListTest, AFolderThatCannotBeReadSaysSo) {
  Write("here.ans");
  Type("gone/x.ans");
  Push({key::Tab});
  Look(Typed(), [&] {
    EXPECT_EQ(Trimmed(kFirstNameRow, kNameCol, 30), "../");
    EXPECT_EQ(Cell(kFirstNameRow, kNameCol).attr, 0x70);
    EXPECT_EQ(Row(kFirstNameRow + 1), "Cannot read this folder: No such file or directory");
  });
  Push({key::Backspace});
  Look(Typed(), [&] { EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "[here.ans]"})); });
  Push({key::Esc, key::Esc});
  EXPECT_EQ(Ask(), "");
}

TEST_F(FileListTest, AFolderWithoutTheRightToReadItSaysSo) {
  fs::create_directory("locked");
  Write("locked/in.ans");
  fs::permissions("locked", fs::perms::none);
  if (::access("locked", R_OK) == 0) GTEST_SKIP() << "running with rights to read anything";
  Type("locked/");
  Push({key::Tab});
  Look(Typed(),
       [&] { EXPECT_EQ(Row(kFirstNameRow + 1), "Cannot read this folder: Permission denied"); });
  Push({key::Enter, key::Esc});  // Enter on ".." leaves it
  Look(Typed(), [&] { EXPECT_EQ(Trimmed(25, 2, 78), "Filename: locked/"); });
  Push({key::Esc});
  EXPECT_EQ(Ask(), "");
}

TEST_F(FileListTest, NamesShowInTheCodePageAndAreTakenByteForByte) {
  // é is in code page 437, € is not, 01h is a control character, FFh no UTF-8.
  const std::vector<std::string> names = {"caf\xc3\xa9 au lait.ans", "\xe2\x82\xac\x01.ans",
                                          "bad\xff.ans", std::string(40, 'L') + ".ans"};
  for (const std::string& name : names) Write(name);
  SauceRecord record;
  record.title = "Night \x82t\x1b[2J";  // shown in cells, never sent as it is
  Write("titled.ans", WithSauce("pic", record, SauceFormat::Ansi, 24));
  Push({key::Tab});
  Look(Typed(), [&] {
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"../", "[bad?.ans]", "caf\x82 au lait.ans",
                                        std::string(29, 'L') + "\xAF", "titled.ans", "??.ans"}));
    EXPECT_EQ(Trimmed(kFirstNameRow + 4, 45, 35), record.title);
  });
  Push({key::Down, key::Enter});
  Type("\r");
  EXPECT_EQ(Ask(), names[0]);
  Push({key::Tab, key::End, key::Enter});
  Type("\r");
  EXPECT_EQ(Ask(), names[1]);
}

TEST_F(FileListTest, PagesMoveTheBarAndTheListFollows) {
  for (int i = 1; i <= 40; ++i) Write("f" + std::to_string(i) + ".ans");
  Push({key::Tab, key::PgDn});
  Look(Typed(), [&] {
    const std::vector<std::string> listed = Listed();
    ASSERT_EQ(listed.size(), 17u);
    EXPECT_EQ(listed.front(), "f2.ans");  // a page on from f1
    EXPECT_EQ(listed.back(), "[f18.ans]");
  });
  Push({key::PgDn, key::PgDn});
  Look(Typed(), [&] { EXPECT_EQ(Listed().back(), "[f40.ans]"); });
  Push({key::PgUp});
  Look(Typed(), [&] { EXPECT_EQ(Listed().front(), "[f23.ans]"); });
  Push({key::Home});
  Look(Typed(), [&] { EXPECT_EQ(Listed().front(), "[../]"); });
  Push({key::Up, key::End, key::Down, key::Enter});
  Type("\r");
  EXPECT_EQ(Ask(), "f40.ans");
}

// The whole road in the running editor: Alt-L, the list, a name narrowed to, loaded.
TEST_F(FileListTest, ALoadFromTheList) {
  app.screen().CellAt(1, 1) = {'Q', 0x1E};
  keys.Push({key::AltS});
  keys.Type("my pic.ans\ran");
  keys.Push({key::AltC});
  keys.Type("y");
  keys.Push({key::AltL, key::Tab});
  keys.Type("my\r\r");
  try {
    app.Run();
  } catch (const InputClosed&) {
  }
  EXPECT_EQ(Cell(1, 1).ch, 'Q');
  EXPECT_EQ(app.files().LastName(), "my pic.ans");
}

}  // namespace
}  // namespace mosaikon
