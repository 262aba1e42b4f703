#include "editor/rescue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "cli/headless.h"
#include "files/sauce.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Whether a rescue would keep the picture as it stands (every window is closed by asking).
bool Unsaved(Headless& h) {
  return h.app.UnsavedPicture().has_value();
}

TEST(UnsavedPicture, OnlyChangesSinceStartLoadOrSaveCount) {
  ScratchDir dir;
  Headless h;
  EXPECT_FALSE(Unsaved(h)) << "a fresh start has nothing to keep";
  h.Type("abc");
  EXPECT_TRUE(Unsaved(h));
  ASSERT_EQ(h.app.files().SaveNamed("pic.bin", SaveFormat::Binary, false, false).written, true);
  EXPECT_FALSE(Unsaved(h)) << "saved";
  h.Type("d");
  EXPECT_TRUE(Unsaved(h));
  h.Press(key::Backspace);
  EXPECT_FALSE(Unsaved(h)) << "back to what was saved";

  WriteBytes("other.ans", "Loaded");
  h.Type("x");
  ASSERT_TRUE(h.app.files().LoadNamed("other.ans", ImageAnswer::Stream).loaded);
  EXPECT_FALSE(Unsaved(h)) << "just loaded";
  h.Type("y");
  EXPECT_TRUE(Unsaved(h));

  // A failed save leaves the changes unsaved.
  std::filesystem::create_directory("taken");
  EXPECT_FALSE(h.app.files().SaveNamed("taken", SaveFormat::Binary, false, false).written);
  EXPECT_TRUE(Unsaved(h));
}

TEST(UnsavedPicture, IsThePictureUnderOpenWindowsAndHighlights) {
  ScratchDir dir;
  struct Case {
    const char* what;
    std::initializer_list<KeyCode> keys;
  };
  const Case cases[] = {
      {"the quit box", {key::AltX}},
      {"the help page", {key::AltH}},
      {"a block being marked", {key::AltB, ' ', key::Down, key::Right, key::Right}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless h;
    h.Type("Rows");
    h.Press(key::Down);
    h.Type("kept");
    ScreenImage want{};
    h.app.images().BuildScreenImage(want);
    // The script runs out with the window still up, as when a signal comes.
    h.keys.Push(c.keys);
    h.Run();
    const auto got = h.app.UnsavedPicture();
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(std::equal(want.begin(), want.begin() + kPictureBytes, got->begin()));
  }
}

TEST(RescuePicture, WritesAFileAndSaysWhereOnlyWhenThereAreChanges) {
  ScratchDir dir;
  Headless h;
  EXPECT_TRUE(RescuePicture(h.app).lines.empty());
  EXPECT_TRUE(dir.Names().empty());
  h.Type("Hi");
  const auto lines = RescuePicture(h.app).lines;
  ASSERT_EQ(dir.Names().size(), 1u);
  const std::string name = *dir.Names().begin();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find((dir.Path() / name).string()), std::string::npos) << lines[0];
  EXPECT_EQ(std::filesystem::file_size(name), kScreenImageBytes);

  // A working directory's name shows its controls, never sends them.
  const std::string titled = "r\x1b]0;owned\x07";
  std::filesystem::create_directory(titled);
  std::filesystem::current_path(titled);
  h.Type("again");
  const auto there = RescuePicture(h.app).lines;
  ASSERT_FALSE(there.empty());
  EXPECT_EQ(there[0].find_first_of("\x1b\x07"), std::string::npos) << there[0];
  EXPECT_NE(there[0].find("/r\\x1b]0;owned\\x07/mosaikon-rescue-"), std::string::npos) << there[0];
}

// The message goes to the standard error; when that is gone with the terminal, to a note
// beside the rescue file, so that the file can still be found.
TEST(RescuePicture, TheMessageIsPrintedOrNotedBesideTheFile) {
  ScratchDir dir;
  Headless h;
  h.Type("Hi");
  const RescueReport report = RescuePicture(h.app);
  ASSERT_FALSE(report.file.empty());
  ASSERT_EQ(report.file.substr(report.file.size() - 4), ".bin");
  const std::string note = report.file.substr(0, report.file.size() - 4) + ".txt";
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  TellRescue(report, ends[1]);
  ::close(ends[1]);
  char got[512] = {};
  const ssize_t n = ::read(ends[0], got, sizeof got);
  ::close(ends[0]);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(got, static_cast<size_t>(n)),
            report.lines[0] + "\n" + report.lines[1] + "\n");
  EXPECT_FALSE(std::filesystem::exists(note)) << "printed, so no note";

  const int gone = ::open("/dev/null", O_RDONLY);  // takes no write, as a hung-up terminal
  TellRescue(report, gone);
  ::close(gone);
  EXPECT_EQ(testing_support::ReadBytes(note), report.lines[0] + "\n" + report.lines[1] + "\n");
  EXPECT_EQ(std::filesystem::status(note).permissions(), std::filesystem::perms(0600));
}

// A picture taller than the screen is kept whole: every row, the record saying how many,
// and it loads back under the reading it was made for.
TEST(RescuePicture, KeepsEveryRowOfATallPicture) {
  ScratchDir dir;
  std::string text;
  for (int row = 1; row <= 90; ++row) text += "line " + std::to_string(row) + "\r\n";
  WriteBytes("tall.asc", text);
  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app(keys, shell, StartOptions{&kStandardReading});
  app.Startup();
  ASSERT_TRUE(app.files().LoadNamed("tall.asc", ImageAnswer::Stream).loaded);
  app.screen().PutText(3, 1, 0x1E, "changed");  // on the screen, not yet in the picture's rows
  const auto lines = RescuePicture(app).lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("--read=standard"), std::string::npos);
  std::string name;
  for (const std::string& n : dir.Names()) {
    if (n != "tall.asc") name = n;
  }
  const SauceSplit split = ReadSauce(name, std::filesystem::file_size(name));
  ASSERT_TRUE(split.record);
  EXPECT_EQ(split.pictureBytes, 90u * 160);
  Application back(keys, shell, StartOptions{&kStandardReading});
  back.Startup();
  ASSERT_TRUE(back.files().LoadNamed(name, ImageAnswer::Stream).loaded);
  EXPECT_EQ(back.view().Height(), 90);
  EXPECT_EQ(back.screen().ReadText(3, 1, 7), "changed");
  const std::vector<ScreenCell> rows = back.view().Snapshot();
  EXPECT_EQ(rows[89 * 80 + 5].ch, '9');
}

// A picture of another width than the screen's is kept at its width, and loads back so.
TEST(RescuePicture, KeepsAPictureAtItsWidth) {
  for (const int cols : {40, 160}) {
    SCOPED_TRACE(cols);
    ScratchDir dir;
    ScriptedKeys keys;
    PlainShellRunner shell;
    Application app(keys, shell, StartOptions{&kStandardReading});
    app.Startup();
    app.view().Reshape(kPictureRows, cols, PictureStore::kBlank);
    app.view().EditWhole([](CellGrid picture) {
      picture.At(2, picture.Cols()) = ScreenCell{'E', 0x1E};
      return 0;
    });
    const auto lines = RescuePicture(app).lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("--read=standard"), std::string::npos);
    const std::string name = *dir.Names().begin();
    Application back(keys, shell, StartOptions{&kStandardReading});
    back.Startup();
    ASSERT_TRUE(back.files().LoadNamed(name, ImageAnswer::Stream).loaded);
    EXPECT_EQ(back.view().Width(), cols);
    EXPECT_EQ(back.view().Height(), kPictureRows);
    EXPECT_EQ(back.view().Current().Row(2)[static_cast<size_t>(cols - 1)], (ScreenCell{'E', 0x1E}));
  }
}

TEST(StopLoads, ASetFlagCutsALoadShort) {
  ScratchDir dir;
  std::atomic<bool> stop{false};
  ScriptedKeys keys;
  PlainShellRunner shell;
  StartOptions options;
  options.stopLoads = &stop;
  Application app(keys, shell, options);
  app.Startup();
  // Far more text than one block: each row's worth ends with a line end.
  std::string text;
  while (text.size() < 1000 * 1000) text += std::string(79, 'a') + "\r\n";
  WriteBytes("long.ans", text);
  stop = true;
  ASSERT_TRUE(app.files().LoadNamed("long.ans", ImageAnswer::Stream).loaded);
  EXPECT_EQ(app.screen().CellAt(1, 1).ch, ' ') << "nothing read once the flag is up";
  stop = false;
  ASSERT_TRUE(app.files().LoadNamed("long.ans", ImageAnswer::Stream).loaded);
  EXPECT_EQ(app.screen().CellAt(1, 1).ch, 'a');
}

}  // namespace
}  // namespace mosaikon
