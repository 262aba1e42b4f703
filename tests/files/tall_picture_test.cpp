/*
 * Takes pictures taller than the 24-row screen through loading, saving and loading again, using a
 * whole Application with scripted keys. A typical test loads a file into one Editor, saves it into
 * the scratch directory, loads the result into a second Editor and compares height and cells, so
 * nothing left in the first can hide a loss. Others follow the height in a SAUCE record, the row
 * limit with its notice, the formats that hold a single screen, and the viewing command.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/application.h"
#include "files/sauce.h"
#include "platform/plain_shell_runner.h"
#include "platform/scripted_keys.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

fs::path Art(const std::string& name) {
  // A variable that is set but empty counts as unset, and the path compiled in is used.
  const char* dir = std::getenv("MOSAIKON_ART_DIR");
  return (dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::path(MOSAIKON_ART_DIR)) / name;
}

// An editor without a terminal, reading ANSI as the art scene does unless told otherwise.
struct Editor {
  explicit Editor(const AnsiReading& reading = kStandardReading)
      : app(keys, shell, StartOptions{&reading}) {
    app.Startup();
  }
  bool Load(const std::string& name) {
    return app.files().LoadNamed(name, ImageAnswer::Stream).loaded;
  }
  // Every row, the screen's as they stand.
  std::vector<ScreenCell> Rows() { return app.view().Snapshot(); }
  int Height() { return app.view().Height(); }

  // app is built from keys and shell, so it must stay declared after them.
  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app;
};

// What a cell reads back as from a stream that leaves unwritten cells blank: blanks on black
// keep neither their colour nor their blink.
ScreenCell AsStreamed(ScreenCell cell) {
  // The mask leaves out the blink bit and the text colour: a blank in 8Ch becomes 0Fh, while one
  // in 1Ch keeps its blue background and is returned as it is.
  if (cell.ch == ' ' && (cell.attr & 0x70) == 0) return {' ', 0x0F};
  return cell;
}

// Characters that are codes or controls when written on their own are taken out first.
void WithoutControls(Editor& e) {
  // The grid is passed by value but refers to the picture's own cells, so the changes stick. 00h
  // and FFh go too: the ASCII writer cuts a row at the first and trims the second from its end, so
  // neither would come back. Colours are left alone.
  e.app.view().EditWhole([](CellGrid picture) {
    for (ScreenCell& cell : picture.cells) {
      if (cell.ch < 32 || cell.ch == 127 || cell.ch == 0xFF) cell.ch = '?';
    }
    return 0;
  });
}

TEST(TallPicture, RealArtLoadsWholeAndEverySaveLoadsBackCellForCell) {
  ScratchDir dir;
  struct Art {
    const char* file;
    int rows;
  };
  for (const Art& art :
       {Art{"ans/h7-bt16c.ans", 571}, Art{"ans/ungenannt_mochtp_darksorrow.ans", 3000},
        Art{"ans/we-the409-67.ans", 4961}}) {
    SCOPED_TRACE(art.file);
    Editor e;
    // The qualified name is needed because the local struct hides the function Art.
    ASSERT_TRUE(e.Load(mosaikon::Art(art.file).string()));
    EXPECT_EQ(e.Height(), art.rows);
    WithoutControls(e);
    // Taken after the replacement, so that it holds exactly what the saves below write.
    const std::vector<ScreenCell> picture = e.Rows();
    struct Save {
      SaveFormat format;
      const char* name;
    };
    for (const Save& save :
         {Save{SaveFormat::Ansi, "out.ans"}, Save{SaveFormat::Avatar, "out.avt"},
          Save{SaveFormat::Binary, "out.bin"}, Save{SaveFormat::Ascii, "out.asc"}}) {
      SCOPED_TRACE(save.name);
      ASSERT_TRUE(e.app.files().SaveNamed(save.name, save.format, false, true).written);
      Editor back;
      ASSERT_TRUE(back.Load(save.name));
      const std::vector<ScreenCell> loaded = back.Rows();
      // Rows under the last one holding something are not written, as blanks at a row's end.
      ASSERT_LE(loaded.size(), picture.size());
      int differ = 0;
      for (size_t i = 0; i < picture.size(); ++i) {
        const ScreenCell want = i < loaded.size() ? picture[i] : ScreenCell{' ', 0x0F};
        const ScreenCell got = i < loaded.size() ? loaded[i] : ScreenCell{' ', 0x0F};
        // The comparison is as strict as the format allows: binary keeps both bytes of a cell,
        // ASCII has no colours to compare, and the two stream formats lose the colour of blanks on
        // black.
        switch (save.format) {
          case SaveFormat::Binary:
            differ += want != got;
            break;
          case SaveFormat::Ascii:
            differ += (want.ch == ' ' ? ' ' : want.ch) != got.ch;
            break;
          default:
            differ += AsStreamed(want) != AsStreamed(got);
        }
      }
      EXPECT_EQ(differ, 0);
    }
  }
}

// A tall picture whose last row is full to column 80, each cell in colours of its own: the
// row a writer stops at, and the wrap after its last cell, are where a save loses it.
TEST(TallPicture, AFullLastRowComesBackFromEveryStreamSave) {
  ScratchDir dir;
  constexpr int kRows = 40;
  std::string text = "\x1b[1;1Htop";
  text += "\x1b[" + std::to_string(kRows) + ";1H";
  for (int col = 1; col <= 80; ++col) {
    // Neighbours differ in text colour, so a shifted cell shows up. Column 1 gets '"' in 31;40 and
    // column 80 gets 'q' in 30;42. No character is a blank, so AsStreamed forgives nothing in this
    // row.
    text += "\x1b[0;" + std::to_string(30 + col % 8) + ";" + std::to_string(40 + (col / 8) % 8) +
            "m" + static_cast<char>('!' + col);
  }
  WriteBytes("full.ans", text);
  Editor e;
  ASSERT_TRUE(e.Load("full.ans"));
  ASSERT_EQ(e.Height(), kRows);
  const std::vector<ScreenCell> picture = e.Rows();
  const auto last = static_cast<size_t>(kRows - 1) * 80;
  ASSERT_EQ(picture[last].ch, '"');
  ASSERT_EQ(picture[last + 79].ch, '!' + 80);
  for (const auto& [format, name] :
       {std::pair{SaveFormat::Ansi, "out.ans"}, std::pair{SaveFormat::Avatar, "out.avt"}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(e.app.files().SaveNamed(name, format, false, true).written);
    Editor back;
    ASSERT_TRUE(back.Load(name));
    // If the wrap after column 80 counted as a row, this would be 41.
    EXPECT_EQ(back.Height(), kRows);
    const std::vector<ScreenCell> loaded = back.Rows();
    ASSERT_EQ(loaded.size(), picture.size());
    for (size_t i = 0; i < picture.size(); ++i) {
      ASSERT_EQ(AsStreamed(loaded[i]), AsStreamed(picture[i]))
          << "row " << i / 80 + 1 << " column " << i % 80 + 1;
    }
  }
}

TEST(TallPicture, TheEditorsOwnReadingStillPilesRowsOntoTheLastScreenRow) {
  Editor e(kMosaikonReading);
  ASSERT_TRUE(e.Load(Art("ans/h7-bt16c.ans").string()));
  EXPECT_EQ(e.Height(), 24);
  ScratchDir dir;
  ASSERT_TRUE(e.app.files().SaveNamed("out.bin", SaveFormat::Binary, false, true).written);
  // One screen image: 25 rows of 80 cells at two bytes each, however tall the art was.
  EXPECT_EQ(ReadBytes("out.bin").size(), 4000u);
}

TEST(TallPicture, TheRecordsHeightAndWidthGoBothWays) {
  ScratchDir dir;
  SauceRecord record;
  record.title = "tall";
  record.typeInfo = {100, 72, 0, 0};
  // The stream reaches row 5 and the record says 72, so the record decides.
  WriteBytes("in.ans", WithSauce("\x1b[5;1Hfive", record, SauceFormat::Ansi, 72));
  // The larger of the two counts: the lowest row the stream writes, or the record.s height.
  record.typeInfo[1] = 10;
  // Thirty line feeds put x on row 31, below the record's 10, so here the stream decides.
  WriteBytes("low.ans", WithSauce(std::string(30, '\n') + "x", record, SauceFormat::Ansi, 10));
  Editor e;
  ASSERT_TRUE(e.Load("low.ans"));
  EXPECT_EQ(e.Height(), 31);
  // Loaded last, since the saves below must carry this file's record and not that of low.ans.
  ASSERT_TRUE(e.Load("in.ans"));
  EXPECT_EQ(e.Height(), 72);
  EXPECT_EQ(e.app.screen().ReadText(5, 1, 4), "five");
  for (const char* name : {"out.ans", "out.avt", "out.asc"}) {
    SCOPED_TRACE(name);
    // The sixth character tells the names apart: n in .ans, v in .avt, s in .asc.
    const SaveFormat format = name[5] == 'n'   ? SaveFormat::Ansi
                              : name[5] == 'v' ? SaveFormat::Avatar
                                               : SaveFormat::Ascii;
    ASSERT_TRUE(e.app.files().SaveNamed(name, format, false, true).written);
    const SauceSplit split = SplitSauce(ReadBytes(name), fs::file_size(name));
    ASSERT_TRUE(split.record);
    // The width of 100 is carried through as it came, though the screen has 80 columns.
    EXPECT_EQ(split.record->typeInfo[0], 100);
    EXPECT_EQ(split.record->typeInfo[1], 72);
    Editor back;
    ASSERT_TRUE(back.Load(name));
    EXPECT_EQ(back.Height(), 72);
  }
}

// A 2-row file whose record says 10 rows, or more than a picture can have: the first keeps
// its height through a save while nothing is drawn below it; the second is not believed.
TEST(TallPicture, ARecordsHeightBelowTheScreenStaysAndOneAboveTheLimitIsLeftAside) {
  ScratchDir dir;
  SauceRecord record;
  record.typeInfo = {80, 10, 0, 0};
  WriteBytes("ten.ans", WithSauce("one\r\ntwo\r\n", record, SauceFormat::Ansi, 10));
  record.typeInfo[1] = 65535;
  WriteBytes("huge.ans", WithSauce("one\r\ntwo\r\n", record, SauceFormat::Ansi, 65535));
  const auto savedRows = [](Editor& e, const char* name, SaveFormat format) {
    EXPECT_TRUE(e.app.files().SaveNamed(name, format, false, true).written);
    const SauceSplit split = SplitSauce(ReadBytes(name), fs::file_size(name));
    // -1 stands for a save without a record, which no expected height equals.
    return split.record ? split.record->Rows() : -1;
  };
  for (const AnsiReading* reading : kReadings) {
    SCOPED_TRACE(reading->name);
    Editor e(*reading);
    ASSERT_TRUE(e.Load("huge.ans"));
    // With the record's height refused, the two-row file gets the height of the screen. The notice
    // speaks of the record and not of a picture too tall, since no row of the file was dropped.
    EXPECT_EQ(e.Height(), 24);
    const std::string notice = e.app.files().TakeLoadNotice();
    EXPECT_NE(notice.find("height of 65535 rows was left aside"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("taller"), std::string::npos) << notice;
    EXPECT_EQ(savedRows(e, "huge-out.ans", SaveFormat::Ansi), 24);

    ASSERT_TRUE(e.Load("ten.ans"));
    // The same editor has just loaded huge.ans, so this also shows that its notice does not
    // linger.
    EXPECT_TRUE(e.app.files().TakeLoadNotice().empty());
    EXPECT_EQ(e.app.screen().ReadText(2, 1, 3), "two");
    EXPECT_EQ(savedRows(e, "ten-out.ans", SaveFormat::Ansi), 10);
    EXPECT_EQ(savedRows(e, "ten-out.avt", SaveFormat::Avatar), 10);
    // Drawn on below row 10, the picture says how far it goes.
    e.app.screen().PutText(15, 1, 0x07, "x");
    // Row 15 now lies below the recorded 10, so the lowest used row replaces it.
    EXPECT_EQ(savedRows(e, "ten-out.ans", SaveFormat::Ansi), 15);
  }
}

TEST(TallPicture, AFileTallerThanTheLimitLoadsItsFirstRowsAndSaysSo) {
  ScratchDir dir;
  std::string text;
  for (int row = 1; row <= PictureStore::kMaxRows + 50; ++row) text += std::to_string(row) + "\r\n";
  WriteBytes("long.asc", text);
  Editor e;
  ASSERT_TRUE(e.Load("long.asc"));
  EXPECT_EQ(e.Height(), PictureStore::kMaxRows);
  const std::vector<ScreenCell> rows = e.Rows();
  // Index of the first cell in the last row that is kept: 9999 * 80 = 799920.
  const auto at = static_cast<size_t>(PictureStore::kMaxRows - 1) * 80;
  EXPECT_EQ(rows[at].ch, '1');
  EXPECT_EQ(rows[at + 4].ch, '0');
  EXPECT_EQ(rows[at + 5].ch, ' ') << "no later row written over the last";
  EXPECT_NE(e.app.files().TakeLoadNotice().find("taller than 10000 rows"), std::string::npos);
  // Taking the notice clears it, so a second call finds nothing.
  EXPECT_TRUE(e.app.files().TakeLoadNotice().empty());
  // A picture within the limit says nothing.
  ASSERT_TRUE(e.Load(Art("ans/h7-bt16c.ans").string()));
  EXPECT_TRUE(e.app.files().TakeLoadNotice().empty());
}

TEST(TallPicture, TheScreenOnlyFormatsWriteTheViewAndSaySo) {
  ScratchDir dir;
  Editor e;
  ASSERT_TRUE(e.Load(Art("ans/h7-bt16c.ans").string()));
  // Row 101 becomes the top of the view, and 24 rows from there end at 124.
  e.app.view().ScrollTo(101);
  for (const SaveFormat format : {SaveFormat::Com, SaveFormat::Array}) {
    const SaveResult saved = e.app.files().SaveNamed("out", format, false, true);
    ASSERT_TRUE(saved.written);
    EXPECT_NE(saved.notice.find("rows 101-124 of 571"), std::string::npos);
  }
  // Written again because the loop's array save has replaced the COM file of the same name.
  ASSERT_TRUE(e.app.files().SaveNamed("out", SaveFormat::Com, false, true).written);
  const std::string com = ReadBytes("out");
  ASSERT_EQ(com.size(), 4176u);
  EXPECT_EQ(static_cast<uint8_t>(com[176]), e.app.screen().CellAt(1, 1).ch);
  const std::vector<ScreenCell> rows = e.Rows();
  // Past the 176-byte stub, five rows of 160 bytes and 7 more lead to the attribute of row 6,
  // column 4 of the view. With 100 rows scrolled off, that is row 106 of the picture.
  EXPECT_EQ(static_cast<uint8_t>(com[176 + 2 * 80 * 5 + 7]), rows[(100 + 5) * 80 + 3].attr);
  // A picture of one screen says nothing.
  Editor small;
  const SaveResult saved = small.app.files().SaveNamed("out", SaveFormat::Com, false, true);
  ASSERT_TRUE(saved.written);
  EXPECT_TRUE(saved.notice.empty());
}

TEST(TallPicture, TheViewCommandMovesThroughATallPictureAndPutsTheEditedOneBack) {
  ScratchDir dir;
  std::string text;
  for (int row = 1; row <= 60; ++row) text += "row " + std::to_string(row) + "\r\n";
  WriteBytes("tall.asc", text);
  Editor e;
  e.app.screen().PutText(1, 1, 0x1E, "mine");
  const std::vector<ScreenCell> before = e.Rows();
  // What row 1 and the status row show each time the view waits for a key.
  std::vector<std::string> shown;
  // This runs at every wait for a key, the file name prompt included; the filter on "Viewing"
  // below drops those entries.
  e.keys.onWait = [&] {
    shown.push_back(e.app.screen().ReadText(1, 1, 6) + "|" + e.app.screen().ReadText(25, 1, 80));
  };
  e.keys.Type("tall.asc\r");
  for (KeyCode k : {key::PgDn, key::Down, key::End, key::PgUp, key::Home, KeyCode{'x'}}) {
    e.keys.Push(k);
  }
  ASSERT_EQ(e.app.files().LoadScreenFile(true), 1);
  std::vector<std::string> rows;
  for (const std::string& s : shown) {
    if (s.find("Viewing") == std::string::npos) continue;
    const std::string row = s.substr(0, s.find('|'));
    rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  }
  // An entry shows the view before the next key acts, so six keys give six entries. PgDn moves 24
  // rows to 25, Down one to 26, End stops at 60 - 24 + 1 = 37, PgUp goes back to 13 and Home to 1.
  // The x leaves the view and adds none.
  EXPECT_EQ(rows,
            (std::vector<std::string>{"row 1", "row 25", "row 26", "row 37", "row 13", "row 1"}));
  EXPECT_NE(shown.back().find("Viewing 1-24 of 60"), std::string::npos) << shown.back();
  // Viewing must not touch the edited picture: "mine" and the cells around it are back, and so is
  // the old height.
  EXPECT_EQ(e.Rows(), before);
  EXPECT_EQ(e.Height(), 24);
}

}  // namespace
}  // namespace mosaikon
