#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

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

// An editor without a terminal.
struct Editor {
  explicit Editor(const AnsiReading& reading = kMosaikonReading, bool ice = false)
      : app(keys, shell, StartOptions{.reading = &reading, .iceColours = ice}) {
    // Started at once, so that a test can draw into the screen or load a file straight after
    // making the editor.
    app.Startup();
  }
  void Put(int row, int col, uint8_t ch, uint8_t attr = 0x07, int count = 1) {
    // Cells are set directly and not through typed keys, because codes such as 0Ch or 1Bh would
    // otherwise act as commands. The run goes to the right and is not checked against the end of
    // the row.
    for (int i = 0; i < count; ++i) app.screen().CellAt(row, col + i) = {ch, attr};
  }
  void Put(int row, int col, const std::string& text, uint8_t attr = 0x07) {
    for (size_t i = 0; i < text.size(); ++i) {
      // The cast selects the overload for a single character, and keeps letters above 7Fh from
      // turning negative on the way.
      Put(row, col + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr);
    }
  }
  std::vector<ScreenCell> Rows() { return app.view().Snapshot(); }

  ScriptedKeys keys;
  PlainShellRunner shell;
  // Comes after keys and shell because its constructor takes both of them.
  Application app;
};

// The cells a real load of the file, by a freshly started editor under reading, shows
// differently from picture. Counted here on its own terms: equal cells, or blanks (00h, 20h,
// FFh) on one background, look the same.
int CellsChangedOnReload(const std::vector<ScreenCell>& picture, const std::string& name,
                         const AnsiReading& reading, bool ice) {
  // A new editor carries over no colours, record or cells from the one that saved.
  Editor again(reading, ice);
  EXPECT_TRUE(again.app.files().LoadNamed(name, ImageAnswer::Stream).loaded) << name;
  const std::vector<ScreenCell> loaded = again.Rows();
  auto blank = [](const ScreenCell& c) { return c.ch == 0 || c.ch == ' ' || c.ch == 0xFF; };
  // Bit 7 of an attribute is blinking in the ordinary mode and part of the background with iCE
  // colours. Blanks with 0x17 and 0x97 thus look the same here in the first case and different in
  // the second.
  const uint8_t background = ice ? 0xF0 : 0x70;
  int changed = 0;
  // The snapshots may differ in length, so the loop runs to the longer one and the missing cells
  // count as blanks on black.
  for (size_t i = 0; i < std::max(picture.size(), loaded.size()); ++i) {
    const ScreenCell a = i < picture.size() ? picture[i] : ScreenCell{' ', 0x0F};
    const ScreenCell b = i < loaded.size() ? loaded[i] : ScreenCell{' ', 0x0F};
    // The text colour of two blanks is left out, since nothing is drawn in it: 00h with 0x17
    // matches a space with 0x1F, both on background 0x10.
    const bool same =
        a == b || (blank(a) && blank(b) && (a.attr & background) == (b.attr & background));
    changed += same ? 0 : 1;
  }
  return changed;
}

TEST(SaveNotice, CountsWhatARealReloadChanges) {
  ScratchDir dir;
  struct Case {
    const char* what;
    const AnsiReading& reading;
    SaveFormat format;
    const char* name;
    std::function<void(Editor&)> draw;
    int changed;  // -1: more than the one cell that holds the code
    const char* exactUnder;
  };
  const Case cases[] = {
      {"a 19h eats the bytes after it", kMosaikonReading, SaveFormat::Avatar, "p.avt",
       [](Editor& e) { e.Put(1, 2, 0x19, 0x0F); }, -1, nullptr},
      {"a 16h takes the next bytes as its code", kMosaikonReading, SaveFormat::Avatar, "p.avt",
       [](Editor& e) {
         e.Put(3, 1, "before", 0x0F);
         e.Put(3, 7, 0x16, 0x0F);
         e.Put(3, 8, "after", 0x0F);
       },
       -1, nullptr},
      {"a 0Ch after text clears it", kMosaikonReading, SaveFormat::Ansi, "p.ans",
       [](Editor& e) {
         e.Put(1, 1, "HELLO", 0x0F);
         e.Put(1, 6, 0x0C, 0x0F);
       },
       6, nullptr},
      {"a 1Ah is drawn under the editor's own reading", kMosaikonReading, SaveFormat::Ansi, "p.ans",
       [](Editor& e) {
         e.Put(1, 1, 0x1A, 0x0F);
         e.Put(2, 1, "more", 0x0F);
       },
       0, nullptr},
      {"a 1Ah ends the picture under the standard reading", kStandardReading, SaveFormat::Ansi,
       "p.ans",
       [](Editor& e) {
         e.Put(1, 1, 0x1A, 0x0F);
         e.Put(2, 1, "more", 0x0F);
       },
       5, "mosaikon"},
      {"light grey comes back white in the editor's own reading", kMosaikonReading,
       SaveFormat::Ansi, "p.ans", [](Editor& e) { e.Put(5, 10, "grey"); }, 4, "standard"},
      {"blanks of any kind on one background", kMosaikonReading, SaveFormat::Ansi, "p.ans",
       [](Editor& e) {
         e.Put(1, 1, 0x00, 0x17, 5);
         e.Put(1, 6, 0xFF, 0x12, 5);
         e.Put(1, 11, ' ', 0x1F, 5);
         e.Put(2, 1, 0x00, 0x0C, 3);
       },
       0, nullptr},
      {"AVATAR codes in a name the standard reading reads as ANSI", kStandardReading,
       SaveFormat::Avatar, "pic.txt",
       [](Editor& e) {
         for (int row = 1; row <= 24; ++row) e.Put(row, 1, "row of text", 0x1E);
       },
       -1, "mosaikon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(c.reading);
    c.draw(e);
    const std::vector<ScreenCell> picture = e.Rows();
    const SaveResult saved = e.app.files().SaveNamed(c.name, c.format, false, true);
    ASSERT_TRUE(saved.written);
    const int changed = CellsChangedOnReload(picture, c.name, c.reading, false);
    EXPECT_EQ(saved.cellsDiffering, changed) << saved.notice;
    if (c.changed >= 0) {
      EXPECT_EQ(changed, c.changed);
    } else {
      EXPECT_GT(changed, 1);
    }
    // Exact under the reading in force, only the other reading's loss may be told.
    if (changed == 0) {
      EXPECT_TRUE(saved.notice.empty() || saved.notice.find("; under --read=") != std::string::npos)
          << saved.notice;
    } else {
      EXPECT_FALSE(saved.notice.empty());
    }
    const std::string hint = c.exactUnder ? std::string("exact under --read=") + c.exactUnder : "";
    EXPECT_EQ(saved.notice.find("exact under") != std::string::npos, c.exactUnder != nullptr)
        << saved.notice;
    if (c.exactUnder) {
      EXPECT_NE(saved.notice.find(hint), std::string::npos) << saved.notice;
    }
  }
}

TEST(SaveNotice, SaysHowManyAndTheFirstOneUntilTheNextKey) {
  ScratchDir dir;
  Editor e;
  e.Put(2, 3, "HELLO", 0x0F);
  e.Put(2, 8, 0x0C, 0x0F);
  e.keys.Push(key::AltS);
  e.keys.Type("pic.ans\ran");
  e.keys.Type("x");
  std::string row;
  e.keys.onWait = [&] {
    if (e.keys.Pending() == 1 && row.empty()) row = e.app.screen().ReadText(25, 1, 80);
  };
  try {
    e.app.Run();
  } catch (const InputClosed&) {
  }
  // The form and the size first; where the name does not fit beside them it goes.
  EXPECT_EQ(row.substr(0, 78),
            " Saved: ANSI, 24 bytes; 6 cells will load back differently, first at (2, 3)   ");
  // The file is written as always; the next key brings the status row back and is typed.
  EXPECT_NE(ReadBytes("pic.ans").find('\x0c'), std::string::npos);
  EXPECT_EQ(e.app.screen().ReadText(25, 2, 1), "(");
  EXPECT_EQ(e.app.screen().CellAt(1, 1).ch, 'x');
}

// What the other reading loses is told even where the reading in force reads the file back
// exactly: a 1Ah ends the picture under the standard reading, and the own reading piles
// the rows of a taller picture onto row 24.
TEST(SaveNotice, SaysWhatTheOtherReadingLoses) {
  ScratchDir dir;
  {
    Editor own;
    own.Put(1, 1, "ab", 0x0F);
    own.Put(1, 3, 0x1A, 0x0F);
    own.Put(2, 1, "more", 0x0F);
    const SaveResult saved = own.app.files().SaveNamed("z.ans", SaveFormat::Ansi, false, true);
    EXPECT_EQ(saved.cellsDiffering, 0);
    EXPECT_EQ(saved.notice, "Saved z.ans; under --read=standard it ends at (1, 3)");
    // The same file saved under the standard reading: the 1Ah ends it there, and the own
    // reading reads it back exactly.
    Editor standard(kStandardReading);
    standard.Put(1, 1, "ab", 0x0F);
    standard.Put(1, 3, 0x1A, 0x0F);
    standard.Put(2, 1, "more", 0x0F);
    const SaveResult back = standard.app.files().SaveNamed("z.ans", SaveFormat::Ansi, false, true);
    EXPECT_GT(back.cellsDiffering, 0);
    EXPECT_EQ(back.notice.find("ends at"), std::string::npos) << back.notice;
    EXPECT_NE(back.notice.find("exact under --read=mosaikon"), std::string::npos) << back.notice;
  }
  {
    Editor tall(kStandardReading);
    tall.app.view().Reshape(30, kScreenCols, PictureStore::kBlank);
    tall.app.view().EditWhole([](CellGrid picture) {
      picture.At(28, 1) = {'x', 0x0F};
      return 1;
    });
    const SaveResult saved = tall.app.files().SaveNamed("t.ans", SaveFormat::Ansi, false, true);
    EXPECT_EQ(saved.cellsDiffering, 0);
    EXPECT_EQ(saved.notice, "Saved t.ans; under --read=mosaikon rows past 24 pile onto row 24");
    // Nothing drawn below row 24 loses nothing there.
    Editor low(kStandardReading);
    low.Put(24, 1, "end", 0x0F);
    EXPECT_EQ(low.app.files().SaveNamed("l.ans", SaveFormat::Ansi, false, true).notice, "");
  }
}

// The shorter wordings, for one cell and for several.
TEST(SaveNotice, TheShortWordingsAgreeWithTheCount) {
  const std::string name(40, 'n');
  EXPECT_EQ(ReadBackNotice(name, {1, 3, 4}, &kStandardReading),
            "Saved; 1 cell differs on reload, first (3, 4); exact under --read=standard");
  EXPECT_EQ(ReadBackNotice(name, {2, 3, 4}, &kStandardReading),
            "Saved; 2 cells differ on reload, first (3, 4); exact under --read=standard");
}

TEST(SaveNotice, OtherFormatsSayNothing) {
  ScratchDir dir;
  Editor e;
  // An escape byte could upset an ANSI file, yet none of the three formats below may give a notice
  // about it.
  e.Put(1, 1, 0x1B);
  for (const SaveFormat format : {SaveFormat::Binary, SaveFormat::Ascii, SaveFormat::Com}) {
    const SaveResult saved = e.app.files().SaveNamed("out", format, false, true);
    EXPECT_TRUE(saved.written);
    EXPECT_EQ(saved.notice, "");
    EXPECT_EQ(saved.cellsDiffering, 0);
  }
}

// Blanks on the bright backgrounds of iCE colours, saved as ANSI, come back as they were.
TEST(SaveNotice, IceBlanksComeBackCellForCell) {
  ScratchDir dir;
  for (const AnsiReading* reading : kReadings) {
    SCOPED_TRACE(reading->option);
    Editor e(*reading, true);
    // The shift binds tighter than the or, so the attributes run 0x80, 0x90 and so on to 0xF0.
    // Each takes four columns, the last one 29 to 32.
    for (int bg = 0; bg < 8; ++bg)
      e.Put(3, 1 + 4 * bg, ' ', static_cast<uint8_t>(0x80 | bg << 4), 4);
    // Text further along the row keeps the coloured blanks from being the tail of it, where a
    // writer might leave blanks out.
    e.Put(3, 40, "end", 0x0F);
    const std::vector<ScreenCell> picture = e.Rows();
    const SaveResult saved = e.app.files().SaveNamed("ice.ans", SaveFormat::Ansi, false, true);
    ASSERT_TRUE(saved.written);
    EXPECT_EQ(saved.notice, "");
    Editor again(*reading, true);
    ASSERT_TRUE(again.app.files().LoadNamed("ice.ans", ImageAnswer::Stream).loaded);
    for (int col = 1; col <= 32; ++col) {
      // The snapshot counts from 0 and row by row, so row 3, column 1 is element 160. The upper
      // four bits are compared, as the text colour of a blank cannot be seen.
      EXPECT_EQ(again.app.screen().CellAt(3, col).attr & 0xF0,
                picture[2 * 80 + col - 1].attr & 0xF0)
          << "column " << col;
    }
  }
}

// Random pictures without codes or controls, saved as ANSI and loaded again: the standard
// reading gets every cell back; the editor's own turns light grey into white and brown into
// yellow, and nothing else, and the notice counts exactly those cells.
TEST(SaveNotice, RandomPicturesComeBackButForTheDocumentedColours) {
  ScratchDir dir;
  // A fixed seed gives the same pictures on each run, so a failure can be repeated.
  std::mt19937 random(20);
  const std::vector<uint8_t> kept = [] {
    std::vector<uint8_t> chars;
    for (int c = 0; c < 256; ++c) {
      // Left out are the bytes that act as controls or begin a code in a text stream: backspace,
      // tab, line feed, form feed, carriage return, 16h, 19h, 1Ah and 1Bh. Other low values stay
      // in and are expected back as characters.
      if (c != 8 && c != 9 && c != 10 && c != 12 && c != 13 && c != 22 && c != 25 && c != 26 &&
          c != 27) {
        chars.push_back(static_cast<uint8_t>(c));
      }
    }
    return chars;
  }();
  for (const bool ice : {false, true}) {
    for (const AnsiReading* reading : kReadings) {
      for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(std::string(reading->option) + (ice ? " ice" : "") + " round " +
                     std::to_string(round));
        Editor e(*reading, ice);
        // Runs of one colour, as pictures have them, with a few blanks among them.
        uint8_t attr = 0;
        for (int row = 1; row <= 24; ++row) {
          for (int col = 1; col <= 80; ++col) {
            // A new colour comes up about once in four cells and carries on over row ends. Drawing
            // from the full 256 values brings in bit 7 as well.
            if (random() % 4 == 0) attr = static_cast<uint8_t>(random() % 256);
            const uint8_t ch = random() % 3 == 0 ? ' ' : kept[random() % kept.size()];
            e.Put(row, col, ch, attr);
          }
        }
        const std::vector<ScreenCell> picture = e.Rows();
        const SaveResult saved = e.app.files().SaveNamed("r.ans", SaveFormat::Ansi, false, true);
        ASSERT_TRUE(saved.written);

        Editor again(*reading, ice);
        ASSERT_TRUE(again.app.files().LoadNamed("r.ans", ImageAnswer::Stream).loaded);
        const std::vector<ScreenCell> loaded = again.Rows();
        int brightened = 0;
        for (size_t i = 0; i < picture.size(); ++i) {
          const ScreenCell want = picture[i];
          const ScreenCell got = loaded[i];
          // Cells that differ in their bytes but not to the eye, such as two kinds of blank, are
          // passed over; the notice does not count them either.
          if (LooksTheSame(want, got, ice)) continue;
          // The one change allowed is bit 3 being added to text colour 6 or 7, with the character
          // and the background kept: 0x16 may come back as 0x1E and 0x07 as 0x0F. A reading with
          // boldAlways set gets no such allowance.
          const bool documented = !reading->boldAlways && (want.attr & 0x0F) >= 6 &&
                                  (want.attr & 0x0F) <= 7 && got.ch == want.ch &&
                                  got.attr == (want.attr | 0x08);
          EXPECT_TRUE(documented) << "cell " << i << ": " << int(want.ch) << "/" << int(want.attr)
                                  << " came back " << int(got.ch) << "/" << int(got.attr);
          ++brightened;
        }
        // Every cell that got past the comparison above was counted, so a notice that is too high
        // fails as well as one that is too low.
        EXPECT_EQ(saved.cellsDiffering, brightened);
        if (reading->boldAlways) {
          EXPECT_EQ(brightened, 0);
        }
      }
    }
  }
}

// Every picture of the test art, saved as ANSI and as AVATAR under each reading: the notice
// counts exactly the cells that a real load of the file changes.
TEST(SaveNotice, RealArtCountsMatchARealReload) {
  const char* env = std::getenv("MOSAIKON_ART_DIR");
  const fs::path art = env != nullptr && *env != '\0' ? fs::path(env) : fs::path(MOSAIKON_ART_DIR);
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(art)) {
    // The list of sources lies among the pictures but is not one of them.
    if (entry.is_regular_file() && entry.path().filename() != "SOURCES.md") {
      files.push_back(entry.path());
    }
  }
  // Directories are listed in no set order; sorting makes the tests go through the files in the
  // same order everywhere.
  std::sort(files.begin(), files.end());
  // With a wrong or nearly empty art directory the loops below would pass without having checked
  // much.
  ASSERT_GT(files.size(), 40u);
  ScratchDir dir;
  int noticed = 0;
  for (const fs::path& path : files) {
    for (const AnsiReading* reading : kReadings) {
      Editor e(*reading);
      // A file that could be taken for a screen image is loaded as one, whereas the reloads of the
      // saved files read them as streams.
      ASSERT_TRUE(e.app.files().LoadNamed(path.string(), ImageAnswer::Image).loaded);
      // Taken from the loaded picture and handed to the reload, so that bit 7 means the same thing
      // on both sides of the count.
      const bool ice = e.app.picture().IceColours();
      const std::vector<ScreenCell> picture = e.Rows();
      for (const auto& [format, name] :
           {std::pair{SaveFormat::Ansi, "out.ans"}, std::pair{SaveFormat::Avatar, "out.avt"}}) {
        SCOPED_TRACE(path.filename().string() + " as " + name + " under " +
                     std::string(reading->option));
        const SaveResult saved = e.app.files().SaveNamed(name, format, false, true);
        ASSERT_TRUE(saved.written);
        EXPECT_EQ(saved.cellsDiffering, CellsChangedOnReload(picture, name, *reading, ice));
        noticed += saved.notice.empty() ? 0 : 1;
      }
    }
  }
  // Zero on both sides would satisfy the comparisons above, so at least one picture must have led
  // to a notice.
  EXPECT_GT(noticed, 0);
}

}  // namespace
}  // namespace mosaikon
