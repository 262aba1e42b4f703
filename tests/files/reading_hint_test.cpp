#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/application.h"
#include "platform/plain_shell_runner.h"
#include "platform/scripted_keys.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

fs::path ArtDir() {
  const char* dir = std::getenv("MOSAIKON_ART_DIR");
  return dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::path(MOSAIKON_ART_DIR);
}

// An editor without a terminal that has loaded a file as a stream under reading.
struct Loaded {
  Loaded(const std::string& name, const AnsiReading& reading)
      : app(keys, shell, StartOptions{&reading}) {
    app.Startup();
    EXPECT_TRUE(app.files().LoadNamed(name, ImageAnswer::Stream).loaded) << name;
    hint = app.files().TakeReadingHint();
  }
  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app;
  std::string hint;
};

bool Blank(uint8_t ch) {
  return ch == 0x00 || ch == ' ' || ch == 0xFF;
}

// Whether the two readings of the file give it other characters anywhere (a row or a column
// only one has counts as blank in the other).
bool CharactersDiffer(const std::string& name) {
  Loaded own(name, kMosaikonReading);
  Loaded standard(name, kStandardReading);
  const ConstCellGrid a = own.app.view().Current().Grid();
  const ConstCellGrid b = standard.app.view().Current().Grid();
  for (int r = 1; r <= std::max(a.Rows(), b.Rows()); ++r) {
    for (int c = 1; c <= std::max(a.Cols(), b.Cols()); ++c) {
      const uint8_t x = a.Holds(r, c) ? a.At(r, c).ch : ' ';
      const uint8_t y = b.Holds(r, c) ? b.At(r, c).ch : ' ';
      if (x != y && !(Blank(x) && Blank(y))) return true;
    }
  }
  return false;
}

// The tall art under the editor's own reading: piled onto row 24 there, each says how tall
// it is under the standard one.
TEST(ReadingHint, TallArtSaysHowTallItIsUnderTheStandardReading) {
  const struct {
    const char* file;
    const char* hint;
  } cases[] = {
      {"ans/we-the409-67.ans",
       "Taller than the screen (4,961 rows under the standard reading)? Alt-E switches"},
      {"ans/h7-bt16c.ans",
       "Taller than the screen (571 rows under the standard reading)? Alt-E switches"},
      {"ans/ungenannt_mochtp_darksorrow.ans",
       "Taller than the screen (3,000 rows under the standard reading)? Alt-E switches"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Loaded((ArtDir() / c.file).string(), kMosaikonReading).hint, c.hint);
  }
}

// Every given file whose two readings draw other characters gets a hint under the own
// reading; one whose readings differ in colours at most gets none.
TEST(ReadingHint, EveryGivenFileWhoseReadingsDifferGetsOne) {
  int differing = 0;
  for (const char* folder : {"ans", "asc", "avt"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(ArtDir() / folder)) {
      const std::string name = entry.path().string();
      SCOPED_TRACE(name);
      const bool differ = CharactersDiffer(name);
      differing += differ ? 1 : 0;
      const std::string hint = Loaded(name, kMosaikonReading).hint;
      if (differ) {
        EXPECT_TRUE(hint.ends_with("? Alt-E switches")) << hint;
      } else {
        EXPECT_EQ(hint.find("Taller"), std::string::npos) << hint;
      }
      // Under the standard reading itself no file is sent to it again.
      EXPECT_EQ(Loaded(name, kStandardReading).hint.find("Alt-E switches"), std::string::npos);
    }
  }
  EXPECT_GT(differing, 10);
}

TEST(ReadingHint, SmallFilesWithoutOtherSigns) {
  ScratchDir dir;
  const struct {
    const char* what;
    std::string bytes;
    const char* hint;
  } cases[] = {
      {"colours only: yellow is bright in one, brown in the other", "\x1b[33mX\r\n", ""},
      {"an AVATAR colour code, read only in .avt files by the standard reading",
       "ab\x16\x01\x1e"
       "cd\r\n",
       "Made for the standard reading (it reads otherwise from (1, 3))? Alt-E switches"},
      {"rows written below row 24 with a cursor code", "\x1b[30;1Hlow",
       "Taller than the screen (30 rows under the standard reading)? Alt-E switches"},
      {"a 25th row only moved to, never drawn on",
       [] {
         std::string bytes = "top";
         for (int i = 0; i < 24; ++i) bytes += "\r\n";
         return bytes;
       }(),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("pic.ans", c.bytes);
    EXPECT_EQ(Loaded("pic.ans", kMosaikonReading).hint, c.hint);
  }
}

}  // namespace
}  // namespace mosaikon
