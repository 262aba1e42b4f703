// The reading of ANSI files: a hint after a load that looks made for the standard one, and
// Alt-E switching it, which reads the last loaded file again (asking first about changes).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/headless.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ScratchDir;

constexpr std::string_view kReloadQuestion =
    "The picture has unsaved changes: [S]ave first, [R]eload anyway, [Esc] back";

// A fresh editor in a directory of its own with an LF-only file, noting every status row
// it waits at.
struct Session {
  Session() {
    std::ofstream("unix.ans") << "one\ntwo\n\x1b[33mthree";
    h.keys.onWait = [this] { seen.push_back(h.Text(25, 2, 79)); };
  }
  void Keys(std::initializer_list<KeyCode> keys, std::string_view text = {}) {
    h.keys.Push(keys);
    h.keys.Type(text);
    h.Run();
  }
  void Load(const std::string& name) { Keys({key::AltL}, name + "\r"); }
  // Alt-E, down to the reading, Space, Enter.
  void Switch(std::initializer_list<KeyCode> after = {}) {
    h.keys.Push({key::AltE, key::Down, key::Down, key::Down, key::Down, ' ', key::Enter});
    Keys(after);
  }
  bool Saw(std::string_view text) const {
    for (const std::string& row : seen) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::string_view Reading() const { return h.app.reading().name; }

  ScratchDir dir;
  Headless h;
  std::vector<std::string> seen;
};

TEST(ReadingHint, AfterALoadThatLooksMadeForTheStandardReading) {
  const struct {
    const char* what;
    std::string bytes;
    bool standard;     // loaded under the standard reading
    const char* hint;  // empty: none
  } cases[] = {
      {"LF-only", "one\ntwo\n", false, "Made for the standard reading (LF-only)? Alt-E switches"},
      {"CR LF", "one\r\ntwo\r\n", false, ""},
      {"24-bit colour", "\x1b[38;2;1;2;3mX", false, "(24-bit colour)? Alt-E switches"},
      {"LF-only, loaded under the standard reading", "one\ntwo\n", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    std::ofstream("pic.ans") << c.bytes;
    if (c.standard) s.h.app.files().SetReading(kStandardReading);
    s.Keys({key::AltL}, "pic.ans\rx");
    EXPECT_EQ(s.Saw("Made for the standard reading"), *c.hint != '\0');
    if (*c.hint != '\0') {
      EXPECT_TRUE(s.Saw(c.hint));
    }
    // The key after the hint acts as usual, and the status row is back.
    EXPECT_EQ(s.h.Cell(1, 1).ch, 'x');
    EXPECT_EQ(s.h.Text(25, 34, 38), "Set:1");
  }
  Session view;
  view.Keys({key::AltV}, "unix.ans\r  ");
  EXPECT_FALSE(view.Saw("Made for the standard reading"));
}

TEST(ReadingSwitch, ReadsTheLastFileAgainUnderTheOtherReading) {
  Session s;
  s.Load("unix.ans");
  EXPECT_EQ(s.h.Text(2, 1, 6), "   two");  // the staircase of the own reading
  s.seen.clear();
  s.Switch();
  EXPECT_EQ(s.Reading(), kStandardReading.name);
  EXPECT_EQ(s.h.Text(2, 1, 6), "two   ");
  EXPECT_EQ(s.h.Text(3, 1, 5), "three");
  EXPECT_FALSE(s.Saw("unsaved"));
  // And back again.
  s.Switch();
  EXPECT_EQ(s.Reading(), kMosaikonReading.name);
  EXPECT_EQ(s.h.Text(2, 1, 6), "   two");
}

TEST(ReadingSwitch, UnsavedChangesAreAskedAbout) {
  const struct {
    const char* what;
    std::vector<KeyCode> answer;
    bool switched;
    const char* saved;
  } cases[] = {
      {"reload anyway", {'r'}, true, nullptr},
      {"back: the reading and the picture stay", {key::Esc}, false, nullptr},
      {"save first", {'s', 'k', '.', 'b', 'i', 'n', '\r', 'B'}, true, "k.bin"},
      {"save that fails", {'s', 'n', 'o', '/', 'k', '\r', 'B', key::Esc}, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.Load("unix.ans");
    s.Keys({key::PgDn}, "mine");
    s.h.keys.Push({key::AltE, key::Down, key::Down, key::Down, key::Down, ' ', key::Enter});
    for (KeyCode k : c.answer) s.h.keys.Push(k);
    s.h.Run();
    EXPECT_TRUE(s.Saw(kReloadQuestion));
    EXPECT_EQ(s.Reading(), c.switched ? kStandardReading.name : kMosaikonReading.name);
    EXPECT_EQ(s.h.Text(24, 1, 4) == "mine", !c.switched);
    EXPECT_EQ(s.h.Text(2, 1, 3) == "two", c.switched);
    if (c.saved) {
      EXPECT_EQ(std::filesystem::file_size(c.saved), 4000u);
    }
  }
}

TEST(ReadingSwitch, WithNothingToReadAgainOnlyTheReadingChanges) {
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "after a load and a clear" : "nothing loaded");
    Session s;
    if (cleared) s.Keys({key::AltL, key::AltC, 'y'}, "unix.ans\r");
    s.Keys({}, "typed");
    s.Switch();
    EXPECT_EQ(s.Reading(), kStandardReading.name);
    EXPECT_EQ(s.h.Text(1, 1, 5), "typed");
    EXPECT_FALSE(s.Saw("unsaved"));
    // The next load reads under it.
    s.Keys({key::AltL, 'l'}, "unix.ans\r");
    EXPECT_EQ(s.h.Text(2, 1, 3), "two");
  }
}

TEST(ReadingSwitch, TheRecordEditedInTheSameWindowStays) {
  Session s;
  s.Load("unix.ans");
  s.h.keys.Push(key::AltE);
  s.h.keys.Type("My title");
  s.Keys({key::Down, key::Down, key::Down, key::Down, ' ', key::Enter});
  EXPECT_EQ(s.Reading(), kStandardReading.name);
  EXPECT_EQ(s.h.Text(2, 1, 3), "two");
  ASSERT_TRUE(s.h.app.picture().record);
  EXPECT_EQ(s.h.app.picture().record->title, "My title");
}

// Alt-E's Columns: a stream is read again at that width (asking first about changes), any
// other picture is made that wide (asking first before columns that hold something go);
// under the editor's own reading every picture stays 80 wide.
struct Columns : Session {
  // Alt-E, down to the rows and right to the columns, the width typed over the old one, Enter.
  void Set(const std::string& cols, std::initializer_list<KeyCode> after = {}) {
    h.keys.Push({key::AltE, key::Down, key::Down, key::Down, key::Down, key::Down, key::Right});
    h.keys.Push({key::Backspace, key::Backspace, key::Backspace, key::Backspace});
    h.keys.Type(cols);
    h.keys.Push(key::Enter);
    Keys(after);
  }
  int Width() { return h.app.view().Width(); }
};

TEST(ColumnsField, AStreamIsReadAgainAtTheWidth) {
  Columns s;
  s.Switch();  // nothing loaded yet: only the reading changes
  ASSERT_EQ(s.Reading(), kStandardReading.name);
  std::string line;
  for (int c = 0; c < 106; ++c) line.push_back(static_cast<char>('a' + c % 26));
  std::ofstream("w106.ans") << line << "\r\n" << line << "\r\n" << line << "\r\n";
  s.Load("w106.ans");
  EXPECT_TRUE(s.Saw("Lines of 106 columns: Alt-E Columns reads it wider"));
  EXPECT_EQ(s.Width(), 80);
  s.Keys({key::PgDn}, "mine");
  s.seen.clear();
  s.Set("132", {'r'});
  EXPECT_TRUE(s.Saw(kReloadQuestion));
  EXPECT_EQ(s.Width(), 132);
  const PictureStore& picture = s.h.app.view().Current();
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(picture.Row(row)[105].ch, line[105]) << row;
    EXPECT_EQ(picture.Row(row)[106].ch, ' ') << row;
  }
  EXPECT_EQ(picture.Row(4)[0].ch, ' ');
  // Read again under the other reading, the width goes with it.
  s.Switch();
  EXPECT_EQ(s.Width(), 80);
}

TEST(ColumnsField, AnyOtherPictureIsMadeThatWideAskingBeforeCuttingWhatItHolds) {
  Columns s;
  s.Switch();
  s.Keys({key::End}, "x");  // column 80
  s.seen.clear();
  s.Set("60", {'n'});
  EXPECT_TRUE(s.Saw("Columns 61-80 hold something: cut them off (y/N)? "));
  EXPECT_EQ(s.Width(), 80);
  s.Set("60", {'y'});
  EXPECT_EQ(s.Width(), 60);
  s.seen.clear();
  s.Set("200");
  EXPECT_EQ(s.Width(), 200);
  EXPECT_FALSE(s.Saw("hold something"));
}

TEST(ColumnsField, TheEditorsOwnReadingKeepsEightyColumns) {
  Columns s;
  std::vector<std::string> window;
  s.h.keys.onWait = [&] {
    for (int row = 1; row <= 25; ++row) window.push_back(s.h.Text(row));
  };
  s.Set("132");
  EXPECT_EQ(s.Width(), 80);
  const auto shows = [&](std::string_view text) {
    return std::ranges::any_of(
        window, [&](const std::string& row) { return row.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(shows("Rows: 24     Columns: 80"));
  EXPECT_TRUE(shows("standard only"));
}

}  // namespace
}  // namespace mosaikon
