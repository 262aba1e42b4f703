#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/application.h"
#include "files/sauce.h"
#include "platform/plain_shell_runner.h"
#include "platform/scripted_keys.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// An editor without a terminal, reading ANSI as the art scene does unless told otherwise.
struct Editor {
  explicit Editor(const AnsiReading& reading = kStandardReading)
      : app(keys, shell, StartOptions{&reading}) {
    app.Startup();
  }
  bool Load(const std::string& name, int cols = 0) {
    return app.files().LoadNamed(name, ImageAnswer::Stream, cols).loaded;
  }
  const PictureStore& Picture() { return app.view().Current(); }
  // The characters of a picture row, columns first..last.
  std::string Text(int row, int first, int last) {
    std::string out;
    for (int c = first; c <= last; ++c)
      out.push_back(static_cast<char>(Picture().Row(row)[c - 1].ch));
    return out;
  }

  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app;
};

// picture with a record behind it that says it is cols wide and rows high: a character
// stream's record, or a binary text's.
std::string Sealed(const std::string& picture, int cols, int rows, bool binaryText = false) {
  return WithSauce(picture, SauceRecord{},
                   binaryText ? SauceFormat::BinaryImage : SauceFormat::Ansi, rows, cols);
}

// A line of n letters from 'a' on, the letter telling the column.
std::string Letters(int n) {
  std::string line;
  for (int c = 0; c < n; ++c) line.push_back(static_cast<char>('a' + c % 26));
  return line;
}

TEST(WidePicture, TheRecordOrTheWidthAskedForSetsTheWidthTheLinesWrapAt) {
  ScratchDir dir;
  // Rows placed by the cursor: a line as wide as the picture ends in its last column.
  const std::string rows3 =
      "\x1b[1;1H" + Letters(132) + "\x1b[2;1H" + Letters(132) + "\x1b[3;1H" + Letters(50) + "Z";
  WriteBytes("w132.ans", Sealed(rows3, 132, 3));
  WriteBytes("w40.ans", Sealed(Letters(50), 40, 2));
  std::string lines106;
  for (int row = 0; row < 3; ++row) lines106 += Letters(106) + "\r\n";
  WriteBytes("w106.ans", lines106);
  struct Case {
    const char* name;
    const AnsiReading* reading;
    int asked;
    int width;
    // Where a piece of text lands: row, first column, the text.
    int row, col;
    std::string text;
  };
  const Case cases[] = {
      {"w132.ans", &kStandardReading, 0, 132, 2, 127, "wxyzab"},
      {"w132.ans", &kStandardReading, 0, 132, 3, 50, "xZ"},
      // The editor's own reading stays 80 wide: the lines wrap at 80.
      {"w132.ans", &kMosaikonReading, 0, 80, 3, 50, "xZb"},
      {"w40.ans", &kStandardReading, 0, 40, 2, 1, "opqrstuvwx"},
      {"w106.ans", &kStandardReading, 0, 80, 2, 1, "cdefghijklmnopqrstuvwxyzab"},
      {"w106.ans", &kStandardReading, 132, 132, 3, 100, "vwxyzab"},
      // Asked for, the width wins over the record's.
      {"w132.ans", &kStandardReading, 160, 160, 1, 131, "ab "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " under " + std::string(c.reading->name) + " asked " +
                 std::to_string(c.asked));
    Editor e(*c.reading);
    ASSERT_TRUE(e.Load(c.name, c.asked));
    EXPECT_EQ(e.Picture().Width(), c.width);
    EXPECT_EQ(e.Text(c.row, c.col, c.col + static_cast<int>(c.text.size()) - 1), c.text);
  }
}

TEST(WidePicture, LinesPastTheWidthWithoutARecordAreToldOfNotGuessedAt) {
  ScratchDir dir;
  std::string lines106;
  for (int row = 0; row < 3; ++row) lines106 += Letters(106) + "\r\n";
  WriteBytes("w106.ans", lines106);
  WriteBytes("r106.ans", Sealed(lines106, 80, 3));
  // An 80-column picture that leaves a full row to wrap has a long line only now and then.
  WriteBytes("wraps.asc", Letters(80) + "tail\r\n" + "short\r\nshort\r\nshort\r\n");
  Editor e;
  ASSERT_TRUE(e.Load("w106.ans"));
  EXPECT_EQ(e.app.files().TakeReadingHint(), "Lines of 106 columns: Alt-E Columns reads it wider");
  for (const char* quiet : {"r106.ans", "wraps.asc"}) {
    SCOPED_TRACE(quiet);
    ASSERT_TRUE(e.Load(quiet));
    EXPECT_EQ(e.app.files().TakeReadingHint(), "");
  }
  ASSERT_TRUE(e.Load("w106.ans", 106));
  EXPECT_EQ(e.app.files().TakeReadingHint(), "");
}

TEST(WidePicture, ABinaryTextLoadsAtItsRecordsWidthTallOrNot) {
  ScratchDir dir;
  for (const int rows : {10, 30}) {
    SCOPED_TRACE(rows);
    std::string cells;
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= 160; ++c) {
        cells.push_back(static_cast<char>('0' + c % 10));
        cells.push_back(static_cast<char>(r % 16));
      }
    }
    WriteBytes("w160.bin", Sealed(cells, 160, rows, true));
    Editor e;
    ASSERT_TRUE(e.Load("w160.bin"));
    EXPECT_EQ(e.Picture().Width(), 160);
    EXPECT_EQ(e.Picture().Height(), std::max(rows, kPictureRows));
    EXPECT_EQ(e.Text(rows, 151, 160), "1234567890");
    EXPECT_EQ(e.Picture().Row(rows)[159].attr, rows % 16);
    // Nothing of the record is read as cells.
    if (rows < kPictureRows) {
      EXPECT_EQ(e.Text(rows + 1, 1, 5), "     ");
    }
  }
}

// A picture of cols columns and rows rows with something in every cell: letters, blocks
// and colours, a bright background and blinking now and then.
void Paint(Editor& e, int rows, int cols) {
  e.app.view().Reshape(rows, cols, PictureStore::kBlank);
  e.app.view().EditWhole([](CellGrid picture) {
    static constexpr uint8_t kAttrs[] = {0x07, 0x0F, 0x1E, 0x4C, 0x70, 0x8A, 0x2B, 0x5D};
    for (int r = 1; r <= picture.Rows(); ++r) {
      for (int c = 1; c <= picture.Cols(); ++c) {
        const int n = r * 7 + c;
        picture.At(r, c) = ScreenCell{static_cast<uint8_t>(n % 5 == 0 ? 0xDB : 'A' + n % 26),
                                      kAttrs[(r + c / 3) % 8]};
      }
    }
    return 0;
  });
}

TEST(WidePicture, EverySaveLoadsBackAsTheSamePictureAtAnyWidth) {
  ScratchDir dir;
  struct Save {
    SaveFormat format;
    const char* name;
  };
  for (const int cols : {40, 132, 160, 1000}) {
    for (const int rows : {24, 30}) {
      SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows));
      Editor e;
      Paint(e, rows, cols);
      const std::vector<ScreenCell> picture(e.Picture().Cells().begin(), e.Picture().Cells().end());
      for (const Save& save :
           {Save{SaveFormat::Ansi, "out.ans"}, Save{SaveFormat::Avatar, "out.avt"},
            Save{SaveFormat::Binary, "out.bin"}, Save{SaveFormat::Ascii, "out.asc"}}) {
        SCOPED_TRACE(save.name);
        const SaveResult saved = e.app.files().SaveNamed(save.name, save.format, false, true);
        if (save.format == SaveFormat::Binary && cols > ScreenWriters::kMaxImageCols) {
          // A binary text's record says at most 510 columns.
          EXPECT_FALSE(saved.written);
          EXPECT_NE(saved.notice.find("at most 510 columns"), std::string::npos) << saved.notice;
          continue;
        }
        ASSERT_TRUE(saved.written) << saved.notice;
        EXPECT_EQ(saved.cellsDiffering, 0) << saved.notice;
        const SauceSplit split = ReadSauce(save.name, std::filesystem::file_size(save.name));
        ASSERT_TRUE(split.record);
        EXPECT_EQ(split.record->Cols(), cols);
        if (save.format != SaveFormat::Binary) {
          EXPECT_EQ(split.record->Rows(), rows);
        }
        Editor back;
        ASSERT_TRUE(back.Load(save.name));
        ASSERT_EQ(back.Picture().Width(), cols);
        ASSERT_EQ(back.Picture().Height(), rows);
        int differ = 0;
        for (size_t i = 0; i < picture.size(); ++i) {
          const ScreenCell want = picture[i];
          const ScreenCell got = back.Picture().Cells()[i];
          differ += save.format == SaveFormat::Ascii ? want.ch != got.ch : want != got;
        }
        EXPECT_EQ(differ, 0);
      }
    }
  }
}

// 25 rows of 80 are as many bytes as a screen image with its status row: the screen image
// and the rescue file say with a record that every row is picture.
TEST(WidePicture, TwentyFiveRowsComeBackWholeFromAScreenImageAndARescueFile) {
  ScratchDir dir;
  Editor e;
  Paint(e, 25, kScreenCols);
  const auto cellsOf = [](const PictureStore& p) {
    return std::vector<ScreenCell>(p.Cells().begin(), p.Cells().end());
  };
  const std::vector<ScreenCell> saved = cellsOf(e.Picture());
  ASSERT_TRUE(e.app.files().SaveNamed("out.bin", SaveFormat::Binary, false, false).written);
  e.app.view().EditWhole([](CellGrid rows) { return rows.At(25, 80).ch = '!'; });
  const std::vector<ScreenCell> changed = cellsOf(e.Picture());
  const std::optional<Application::RescueBytes> rescue = e.app.UnsavedPictureFile();
  ASSERT_TRUE(rescue);
  WriteBytes("rescue.bin", rescue->bytes);
  for (const auto& [name, want] : {std::pair{"out.bin", saved}, std::pair{"rescue.bin", changed}}) {
    SCOPED_TRACE(name);
    Editor back;
    ASSERT_TRUE(back.Load(name));
    ASSERT_EQ(back.Picture().Height(), 25);
    EXPECT_EQ(cellsOf(back.Picture()), want);
  }
  // The editor's own reading reads a screen image as one screen: the save says so.
  Editor own(kMosaikonReading);
  Paint(own, 25, kScreenCols);
  const SaveResult result = own.app.files().SaveNamed("own.bin", SaveFormat::Binary, false, false);
  EXPECT_TRUE(result.written);
  EXPECT_NE(result.notice.find("25 rows load back whole under --read=standard only"),
            std::string::npos)
      << result.notice;
}

// Wider than a screen image's record can say, a rescue is kept as ANSI, which reads back at
// any width.
TEST(WidePicture, ARescueWiderThanAScreenImageIsKeptAsAnsi) {
  ScratchDir dir;
  Editor e;
  Paint(e, 30, 600);
  const std::vector<ScreenCell> picture(e.Picture().Cells().begin(), e.Picture().Cells().end());
  const std::optional<Application::RescueBytes> rescue = e.app.UnsavedPictureFile();
  ASSERT_TRUE(rescue);
  EXPECT_STREQ(rescue->extension, ".ans");
  WriteBytes("rescue.ans", rescue->bytes);
  Editor back;
  ASSERT_TRUE(back.Load("rescue.ans"));
  ASSERT_EQ(back.Picture().Width(), 600);
  ASSERT_EQ(back.Picture().Height(), 30);
  EXPECT_TRUE(std::ranges::equal(back.Picture().Cells(), picture));
}

TEST(WidePicture, TheComFileAndTheArrayKeepOneScreenAndSaySo) {
  ScratchDir dir;
  Editor e;
  Paint(e, 24, 132);
  for (const SaveFormat format : {SaveFormat::Com, SaveFormat::Array}) {
    const SaveResult saved = e.app.files().SaveNamed("out.com", format, false, true);
    ASSERT_TRUE(saved.written);
    EXPECT_NE(saved.notice.find("columns 1-80 of 132"), std::string::npos) << saved.notice;
  }
  EXPECT_EQ(ReadBytes("out.com").find("SAUCE00"), std::string::npos);
}

// Alt-V of a picture wider than the screen: Left and Right move the view sideways, Home and
// End to its corners, Up, Down, PgUp and PgDn down as before; the status row says which
// rows and columns are shown. A picture of the screen's width keeps its keys: Left ends the
// view there. The edited picture is shown again after.
TEST(WidePicture, TheViewCommandMovesSidewaysThroughAWidePicture) {
  ScratchDir dir;
  // Row r: its number, then letters telling the column.
  const auto line = [](int r, int cols) {
    std::string text = "R" + std::to_string(r);
    text.resize(6, ' ');
    return text + Letters(cols - 7);
  };
  const auto file = [&](int rows, int cols) {
    std::string text;
    for (int r = 1; r <= rows; ++r) text += line(r, cols) + "\r\n";
    return Sealed(text, cols, rows);
  };
  WriteBytes("tall.ans", file(60, 132));
  WriteBytes("wide.ans", file(10, 160));
  WriteBytes("plain.ans", file(60, 80));
  struct Case {
    const char* name;
    int rows, cols;
    std::vector<KeyCode> keys;  // the last one ends the view
    // Where the view stands each time it waits, and what the status row says then.
    std::vector<std::pair<int, int>> places;
    std::vector<std::string> notices;
  };
  const std::string keys = ": arrows, PgUp, PgDn, Home, End; other keys end.";
  const std::string sideways = ": Left, Right, Home, End; other keys end.";
  const Case cases[] = {
      {"tall.ans",
       60,
       132,
       {key::Right, key::Right, key::End, key::Left, key::Home, key::PgDn, key::Esc},
       {{1, 1}, {1, 2}, {1, 3}, {37, 53}, {37, 52}, {1, 1}, {25, 1}},
       {"Viewing 1-24/60 x 1-80/132" + keys, "Viewing 1-24/60 x 2-81/132" + keys,
        "Viewing 1-24/60 x 3-82/132" + keys, "Viewing 37-60/60 x 53-132/132" + keys,
        "Viewing 37-60/60 x 52-131/132" + keys, "Viewing 1-24/60 x 1-80/132" + keys,
        "Viewing 25-48/60 x 1-80/132" + keys}},
      {"wide.ans",
       10,
       160,
       {key::Right, key::End, key::Right, key::Down, key::Home, KeyCode{'x'}},
       {{1, 1}, {1, 2}, {1, 81}, {1, 81}, {1, 81}, {1, 1}},
       {"Viewing columns 1-80 of 160" + sideways, "Viewing columns 2-81 of 160" + sideways,
        "Viewing columns 81-160 of 160" + sideways, "Viewing columns 81-160 of 160" + sideways,
        "Viewing columns 81-160 of 160" + sideways, "Viewing columns 1-80 of 160" + sideways}},
      {"plain.ans",
       60,
       80,
       {key::Down, key::Left, key::Down},
       {{1, 1}, {2, 1}},
       {"Viewing 1-24 of 60" + keys, "Viewing 2-25 of 60" + keys}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    e.app.screen().PutText(1, 1, 0x1E, "mine");
    const std::vector<ScreenCell> before(e.app.screen().Cells().begin(),
                                         e.app.screen().Cells().begin() + kPictureCells);
    std::vector<std::string> rows, notices;
    e.keys.onWait = [&] {
      const std::string notice = e.app.screen().ReadText(25, 1, 80);
      if (notice.find("Viewing") == std::string::npos) return;
      rows.push_back(e.app.screen().ReadText(1, 1, 80));
      notices.push_back(notice.substr(notice.find_first_not_of(' ')));
      notices.back().resize(notices.back().find_last_not_of(' ') + 1);
    };
    e.keys.Type(std::string(c.name) + "\r");
    for (KeyCode k : c.keys) e.keys.Push(k);
    ASSERT_EQ(e.app.files().LoadScreenFile(true), 1);
    ASSERT_EQ(rows.size(), c.places.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto [top, left] = c.places[i];
      SCOPED_TRACE("wait " + std::to_string(i));
      // The picture's last column is blank.
      EXPECT_EQ(rows[i], (line(top, c.cols) + " ").substr(static_cast<size_t>(left - 1), 80));
      EXPECT_EQ(notices[i], c.notices[i]);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), e.app.screen().Cells().begin()));
  }
}

}  // namespace
}  // namespace mosaikon
