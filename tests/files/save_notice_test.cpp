#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "editor/application.h"
#include "files/read_back.h"
#include "platform/plain_shell_runner.h"
#include "platform/scripted_keys.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

class SaveNotice : public ::testing::Test {
 protected:
  SaveNotice() { app.Startup(); }
  void Run() {
    try {
      app.Run();
    } catch (const InputClosed&) {
    }
  }
  // The status row while the editor waits with one key left, the first time it does.
  std::string RowWhileOneKeyLeft() {
    std::string row;
    keys.onWait = [&] {
      if (keys.Pending() == 1 && row.empty()) row = app.screen().ReadText(25, 1, 80);
    };
    Run();
    keys.onWait = nullptr;
    return row;
  }
  void Put(int row, int col, uint8_t ch, int count = 1) {
    for (int i = 0; i < count; ++i) app.screen().CellAt(row, col + i) = {ch, 0x07};
  }

  ScratchDir dir;
  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app{keys, shell};
};

TEST_F(SaveNotice, SavingControlCharactersAsAnsiSaysHowManyUntilTheNextKey) {
  Put(2, 5, 0x0C);
  Put(3, 9, 0x19);
  Put(3, 10, 'A');
  keys.Push(key::AltS);
  keys.Type("pic.ans\ran");
  keys.Type("x");
  const std::string notice = RowWhileOneKeyLeft();
  EXPECT_EQ(notice.substr(0, 72),
            " Saved; 2 cells will read back as control codes. [B]inary keeps them.   ");
  // The file is written as always; the next key brings the status row back and is typed.
  EXPECT_NE(ReadBytes("pic.ans").find('\x0c'), std::string::npos);
  EXPECT_EQ(app.screen().ReadText(25, 2, 1), "(");
  EXPECT_EQ(app.screen().CellAt(1, 1).ch, 'x');
}

TEST_F(SaveNotice, NothingToSayForCleanPicturesOrOtherFormats) {
  Put(1, 1, 'A', 5);
  keys.Push(key::AltS);
  keys.Type("clean.ans\ran");
  keys.Type("x");
  EXPECT_EQ(RowWhileOneKeyLeft().substr(1, 1), "(");

  Put(1, 1, 0x1B);
  keys.Push(key::AltS);
  keys.Type(
      "\x08\x08\x08"
      "bin\rb");
  keys.Type("x");
  EXPECT_EQ(RowWhileOneKeyLeft().substr(1, 1), "(");
  EXPECT_EQ(fs::file_size("clean.bin"), 4000u);
}

TEST_F(SaveNotice, CountsFollowTheFormatAndTheReading) {
  Screen& s = app.screen();
  Put(1, 1, 0x19, 5);  // a repeat code in AVATAR, which keeps it
  Put(2, 1, 0x0A, 5);  // repeated, the line feed still acts
  Put(3, 1, 0x1A);
  Put(3, 3, 0x16);
  Put(3, 5, 0x0B);  // drawn as a character by both readings
  EXPECT_EQ(CellsReadBackDifferently(s, StreamFormat::Ansi, kMosaikonReading, "p.ans"), 12);
  EXPECT_EQ(CellsReadBackDifferently(s, StreamFormat::Avatar, kMosaikonReading, "p.avt"), 7);
  // The standard reading reads AVATAR codes in .avt files only.
  EXPECT_EQ(CellsReadBackDifferently(s, StreamFormat::Ansi, kStandardReading, "p.ans"), 6);
  EXPECT_EQ(CellsReadBackDifferently(s, StreamFormat::Ansi, kStandardReading, "p.AVT"), 12);
}

}  // namespace
}  // namespace mosaikon
