#include "files/ansi_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/application.h"
#include "platform/plain_shell_runner.h"
#include "platform/scripted_keys.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ScratchDir;
using testing_support::WriteBytes;

// An editor under one reading, loading files from a scratch directory.
class Reading : public ::testing::Test {
 protected:
  struct Editor {
    explicit Editor(const AnsiReading& reading) : app(keys, shell, {&reading, false}) {
      app.Startup();
    }
    void Load(const std::string& name) {
      keys.Push(key::AltL);
      keys.Type(name + "\r");
      try {
        app.Run();
      } catch (const InputClosed&) {
      }
    }
    ScreenCell Cell(int row, int col) { return app.screen().CellAt(row, col); }
    ScriptedKeys keys;
    PlainShellRunner shell;
    Application app;
  };
  ScratchDir dir;
  Editor own{kMosaikonReading};
  Editor standard{kStandardReading};
};

TEST_F(Reading, ColoursAndIntensity) {
  WriteBytes("sgr.ans", "\x1b[33mA\x1b[37mB\x1b[0;44;1;34mC\x1b[0;1mD\x1b[0;37;44;1;31mE");
  own.Load("sgr.ans");
  standard.Load("sgr.ans");
  struct Case {
    int col;
    uint8_t own, standard;
  };
  for (const Case& c : {Case{1, 0x0E, 0x06}, Case{2, 0x0F, 0x07}, Case{3, 0x11, 0x19},
                        Case{4, 0x0F, 0x0F}, Case{5, 0x1C, 0x1C}}) {
    EXPECT_EQ(own.Cell(1, c.col).attr, c.own) << c.col;
    EXPECT_EQ(standard.Cell(1, c.col).attr, c.standard) << c.col;
  }
}

TEST_F(Reading, UnixLineEndsAndHome) {
  WriteBytes("lf.ans", "ab\ncd\r\nef\x1b[Hg\x1b[3;4Hh\x1b[;5Hi");
  own.Load("lf.ans");
  standard.Load("lf.ans");
  // Mosaikon's own reading: a staircase, ESC[H goes to column 1, ESC[;5H does nothing.
  EXPECT_EQ(own.app.screen().ReadText(1, 1, 4), "ab  ");
  EXPECT_EQ(own.app.screen().ReadText(2, 1, 4), "  cd");
  EXPECT_EQ(own.app.screen().ReadText(3, 1, 4), "gf h");
  EXPECT_EQ(own.app.screen().ReadText(3, 4, 2), "hi");
  // The standard one: every line from column 1, ESC[H home, ESC[;5H row 1 column 5.
  EXPECT_EQ(standard.app.screen().ReadText(1, 1, 5), "gb  i");
  EXPECT_EQ(standard.app.screen().ReadText(2, 1, 4), "cd  ");
  EXPECT_EQ(standard.app.screen().ReadText(3, 1, 4), "ef h");
}

TEST_F(Reading, AvatarCodesOnlyInAvtFilesUnderTheStandardReading) {
  const std::string bytes = "x\x19y\x05z\x16\x01\x1eQ";
  for (const char* name : {"t.ans", "t.AVT", "t.avt"}) WriteBytes(name, bytes);
  own.Load("t.ans");
  EXPECT_EQ(own.app.screen().ReadText(1, 1, 8), "xyyyyyzQ");
  standard.Load("t.ans");
  EXPECT_EQ(standard.app.screen().ReadText(1, 1, 8), "x\x19y\x05z\x16\x01\x1e");
  for (const char* name : {"t.AVT", "t.avt"}) {
    standard.Load(name);
    EXPECT_EQ(standard.app.screen().ReadText(1, 1, 8), "xyyyyyzQ") << name;
    EXPECT_EQ(standard.Cell(1, 8).attr, 0x1E) << name;
  }
  EXPECT_TRUE(ReadsAvatarCodes(kMosaikonReading, "x.ans"));
  EXPECT_FALSE(ReadsAvatarCodes(kStandardReading, "avt"));
  EXPECT_FALSE(ReadsAvatarCodes(kStandardReading, "x.avt.ans"));
}

TEST_F(Reading, TallPicturesAndTheEndOfFileByte) {
  std::string tall;
  for (int line = 1; line <= 30; ++line) tall += "line " + std::to_string(line) + "\r\n";
  WriteBytes("tall.ans", tall + "\x1b[8AX");
  own.Load("tall.ans");
  standard.Load("tall.ans");
  // The screen never scrolls: Mosaikon's own reading writes every later line over row 24.
  EXPECT_EQ(own.app.screen().ReadText(24, 1, 7), "line 30");
  EXPECT_EQ(own.app.screen().ReadText(16, 1, 7), "Xine 16");
  // The standard one goes on below the screen, and comes back up from there.
  EXPECT_EQ(standard.app.screen().ReadText(24, 1, 7), "line 24");
  EXPECT_EQ(standard.app.screen().ReadText(23, 1, 7), "Xine 23");
  EXPECT_EQ(standard.app.screen().CellAt(25, 2).ch, '(');  // the status row untouched
  EXPECT_EQ(standard.app.terminal().row, 23);
  // Left below the screen, the text cursor comes back to the bottom row.
  WriteBytes("below.ans", tall);
  standard.Load("below.ans");
  EXPECT_EQ(standard.app.terminal().row, 24);

  WriteBytes("eof.ans",
             "ab\x1a"
             "cd");
  WriteBytes("eof.avt",
             "ab\x19Q\x1a"
             "cd");
  own.Load("eof.ans");
  EXPECT_EQ(own.app.screen().ReadText(1, 1, 5),
            "ab\x1a"
            "cd");
  standard.Load("eof.ans");
  EXPECT_EQ(standard.app.screen().ReadText(1, 1, 5), "ab   ");
  standard.Load("eof.avt");  // a repeat count of 26 in an AVATAR file
  EXPECT_EQ(standard.app.screen().ReadText(1, 1, 30), "ab" + std::string(26, 'Q') + "cd");
}

}  // namespace
}  // namespace mosaikon
