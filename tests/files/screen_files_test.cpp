/*
 * Drives loading, viewing and saving of screen files end to end: keys are queued in a headless
 * editor, a ScreenFiles call runs, and the result is read back from screen cells, cursor, leftover
 * keys and the scratch directory. The keys have to be queued before the call, because the file
 * name and the answers are read from them while it runs. Tests that must not disturb the picture
 * copy rows 1 to 24 first and compare afterwards. Row 25 stays out of that copy, since the
 * questions are written there.
 */
#include "files/screen_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "cli/headless.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using namespace std::string_literals;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

class ScreenFilesTest : public ::testing::Test {
 protected:
  Screen& screen() { return h.app.screen(); }
  const ScreenCell& Cell(int row, int col) const { return h.Cell(row, col); }
  // A picture with something in every row, and a status row of its own.
  void DrawPicture() {
    // Characters run through the 95 printable codes from 0x20 to 0x7E, and attributes wrap at 256.
    // Row 1, column 1 gets 32 + 8 = 40, '(', in 0x0C; row 24, column 80 gets 32 + 360 % 95 = 107,
    // 'k', in 344 & 0xFF = 0x58. Neighbouring cells differ, so a picture put back shifted by a
    // cell does not compare equal.
    for (int r = 1; r <= 24; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const auto ch = static_cast<uint8_t>(' ' + (r * 5 + c * 3) % 95);
        screen().FillRect(r, c, 1, 1, static_cast<uint16_t>((r * 11 + c) & 0xFF), ch);
      }
    }
    // Unlike both a cleared row (blanks in 0x0F) and a question (0x1F), so either one shows up
    // against it.
    screen().FillRect(25, 1, 1, 80, 0x70, '=');
  }
  std::array<ScreenCell, 1920> Picture() const {
    std::array<ScreenCell, 1920> cells{};
    // 1920 is 24 rows of 80 cells, which leaves out the status row.
    std::copy_n(h.app.screen().Cells().begin(), 1920, cells.begin());
    return cells;
  }
  bool AllBlank(int fromRow, int toRow, uint8_t attr) const {
    for (int r = fromRow; r <= toRow; ++r) {
      for (int c = 1; c <= 80; ++c) {
        // The attribute has to match too: a blank in another colour does not count. Both end rows
        // are included.
        if (Cell(r, c) != ScreenCell{' ', attr}) return false;
      }
    }
    return true;
  }
  int Load(const std::string& keys) {
    h.keys.Type(keys);
    // 0 loads the file to stay on the screen; the 1 in View() shows it until a key is pressed and
    // then brings the picture back.
    return files.LoadScreenFile(0);
  }
  int View(const std::string& keys) {
    h.keys.Type(keys);
    return files.LoadScreenFile(1);
  }
  SaveResult Save(const std::string& keys) {
    h.keys.Type(keys);
    return files.SaveScreenFile();
  }

  // Members are built in this order and destroyed in reverse, so the directory is there before the
  // editor and outlives it.
  ScratchDir dir;
  Headless h;
  ScreenImages images{h.app.screen(), h.app.heap()};
  // Takes its parts from the same Headless that the tests inspect, and images declared just above,
  // which must therefore come first.
  ScreenFiles files{h.app.screen(),   h.app.terminal(), h.app.prompts(), h.app.cursor(),
                    h.app.windows(),  h.app.heap(),     images,          h.app.picture(),
                    kMosaikonReading, h.app.view()};
};

TEST_F(ScreenFilesTest, LoadDrawsStreamOnClearedScreen) {
  DrawPicture();
  // ANSI and Avatar codes in one stream: 1;33 gives bright yellow, 0x0E, 3;5H moves to row 3,
  // column 5, and 0x16 0x01 0x1E sets attribute 0x1E directly.
  WriteBytes("pic.ans", "\x1b[1;33mHi\x1b[3;5H\x16\x01\x1eX");
  EXPECT_EQ(Load("pic.ans\r"), 1);
  EXPECT_EQ(Cell(1, 1), (ScreenCell{'H', 0x0E}));
  EXPECT_EQ(Cell(1, 2), (ScreenCell{'i', 0x0E}));
  EXPECT_EQ(Cell(3, 5), (ScreenCell{'X', 0x1E}));
  EXPECT_EQ(Cell(1, 3), (ScreenCell{' ', 0x0F}));
  EXPECT_EQ(Cell(24, 80), (ScreenCell{' ', 0x0F}));
  EXPECT_TRUE(AllBlank(25, 25, 0x0F));  // cleared with the rest, and never drawn on
  // X went to column 5, so the interpreter and the visible cursor both have to stand one further
  // on.
  EXPECT_EQ(h.app.terminal().row, 3);
  EXPECT_EQ(h.app.terminal().col, 6);
  EXPECT_EQ(h.CursorRow(), 3);
  EXPECT_EQ(h.CursorCol(), 6);
  EXPECT_EQ(h.keys.Pending(), 0u);
}

TEST_F(ScreenFilesTest, NameIsAskedOnStatusRow) {
  DrawPicture();
  const auto before = Picture();
  EXPECT_EQ(Load("none.ans\r"), 0);
  EXPECT_EQ(h.Text(25, 1, 20), " Filename: none.ans ");
  // Column 12 is the first letter of the typed name: a blank, the nine characters of "Filename:"
  // and another blank come before it.
  EXPECT_EQ(Cell(25, 12).attr, 0x1F);
  EXPECT_TRUE(Picture() == before);
}

TEST_F(ScreenFilesTest, NothingToOpenLeavesPicture) {
  DrawPicture();
  const auto before = Picture();
  std::filesystem::create_directory("sub");
  // Enter without a name, a name given up with Escape, a missing file, a directory and a device.
  // All must be turned down before the screen is cleared. /dev/zero has no end, so reading it
  // through would never finish.
  for (const std::string& keys : {"\r"s, "abc\x1b"s, "missing\r"s, "sub\r"s, "/dev/zero\r"s}) {
    EXPECT_EQ(Load(keys), 0) << keys;
    EXPECT_TRUE(Picture() == before) << keys;
  }
  EXPECT_EQ(h.keys.Pending(), 0u);
}

TEST_F(ScreenFilesTest, EmptyFileLeavesEmptyPicture) {
  DrawPicture();
  WriteBytes("empty", "");
  // An empty file still counts as loaded: the screen is cleared, status row included, and nothing
  // is drawn.
  EXPECT_EQ(Load("empty\r"), 1);
  EXPECT_TRUE(AllBlank(1, 25, 0x0F));
}

TEST_F(ScreenFilesTest, OnlyFilesOf4000BytesAreAskedAbout) {
  // One byte below and one above 4000, the size of 25 rows of 80 cells at two bytes each.
  WriteBytes("q3999", std::string(3999, 'Q'));
  WriteBytes("q4001", std::string(4001, 'Q'));
  for (const char* name : {"q3999", "q4001"}) {
    h.keys.Type(name);
    h.keys.Push({key::Enter, 'y'});
    EXPECT_EQ(files.LoadScreenFile(0), 1);
    EXPECT_EQ(h.keys.Pending(), 1u) << name;  // the y was not read
    EXPECT_EQ(Cell(1, 1), (ScreenCell{'Q', 0x07})) << name;
    // Takes the unread y away, or the next round would find it at the front of its file name.
    h.keys.ReadKey();
  }
}

TEST_F(ScreenFilesTest, ImageQuestionChoosesPath) {
  std::string bytes;
  // 2000 pairs of character and attribute make exactly the 4000 bytes that bring up the question.
  for (int i = 0; i < 2000; ++i) bytes += "Q\x1e";
  WriteBytes("pic.bin", bytes);

  EXPECT_EQ(Load("pic.bin\ry"), 1);
  EXPECT_EQ(h.Text(25, 1, 24), " Is this a Binary File? ");
  EXPECT_EQ(Cell(1, 1), (ScreenCell{'Q', 0x1E}));
  EXPECT_EQ(Cell(24, 80), (ScreenCell{'Q', 0x1E}));

  // Anything else draws it as a stream: every byte a character (0x1E is no control).
  for (const std::string& answer : {"n"s, "\r"s, "Y"s}) {
    // Capital Y is a yes as well, while Enter counts as no. As an image the first two bytes make
    // one cell, Q in 0x1E; as a stream they fill two cells, both in 0x07.
    const bool image = answer == "Y";
    EXPECT_EQ(Load("pic.bin\r" + answer), 1);
    EXPECT_EQ(Cell(1, 1), (ScreenCell{'Q', image ? uint8_t{0x1E} : uint8_t{0x07}})) << answer;
    EXPECT_EQ(Cell(1, 2), (ScreenCell{image ? uint8_t{'Q'} : uint8_t{0x1E},
                                      image ? uint8_t{0x1E} : uint8_t{0x07}}));
  }
}

TEST_F(ScreenFilesTest, InterpreterStateCarriesOverBetweenLoads) {
  // The file stops inside an escape sequence and the next one finishes it: together they read
  // 1;31m, bright red, 0x0C. With a fresh interpreter for each load, the second file's "1m" would
  // be drawn as text and the first cell would hold '1'.
  WriteBytes("a.ans", "\x1b[1;3");
  WriteBytes("b.ans", "1mX");
  EXPECT_EQ(Load("a.ans\r"), 1);
  EXPECT_EQ(Load("b.ans\r"), 1);
  EXPECT_EQ(Cell(1, 1), (ScreenCell{'X', 0x0C}));
}

TEST_F(ScreenFilesTest, ViewShowsFileThenGivesPictureBack) {
  DrawPicture();
  const auto before = Picture();
  WriteBytes("v.ans", "\x1b[2J\x1b[1;31mview");
  // The x is the key that ends the view.
  EXPECT_EQ(View("v.ans\rx"), 1);
  EXPECT_TRUE(Picture() == before);
  // Only the picture is put back. The interpreter keeps the state the viewed file left: column 5
  // after four letters, in bright red.
  EXPECT_EQ(h.app.terminal().col, 5);  // it was drawn
  EXPECT_EQ(h.app.terminal().attr, 0x0C);
  // 42 characters with 19 blanks on either side fill the 80 columns.
  EXPECT_EQ(h.Text(25), std::string(19, ' ') + "Viewing Screen: Press any key to continue." +
                            std::string(19, ' '));
  EXPECT_EQ(Cell(25, 1).attr, 0x1F);
  EXPECT_TRUE(screen().CursorHidden());
  EXPECT_EQ(h.keys.Pending(), 0u);
  // The temporary view file has to be gone once the view ends.
  EXPECT_EQ(dir.Names(), std::set<std::string>{"v.ans"});
}

TEST_F(ScreenFilesTest, ViewOfImageGivesPictureBack) {
  DrawPicture();
  const auto before = Picture();
  WriteBytes("pic.bin", std::string(4000, '\x2a'));
  // The y picks the image path and the blank ends the view.
  EXPECT_EQ(View("pic.bin\ry "), 1);
  EXPECT_TRUE(Picture() == before);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"pic.bin"});
}

TEST_F(ScreenFilesTest, ViewEndedAtNameLeavesNothingBehind) {
  DrawPicture();
  const auto before = Picture();
  // Escape at the name, then a name with no file behind it: both end before anything is shown, so
  // no view file may appear.
  EXPECT_EQ(View("\x1b"), 0);
  EXPECT_EQ(View("gone\r"), 0);
  EXPECT_TRUE(Picture() == before);
  EXPECT_TRUE(dir.Names().empty());
}

// Without memory for the images neither the view file nor the picture's way back through it
// works; the copy in memory still brings the picture back, and a stale view file from an
// earlier view is not read in its place.
TEST_F(ScreenFilesTest, ViewGivesPictureBackWhenViewFileFails) {
  // Has the size of a valid image, so reading it back by mistake would fill the screen with 's'
  // and fail the comparison.
  WriteBytes(ScreenFiles::kViewFile, std::string(4000, 's'));
  WriteBytes("pic.bin", std::string(4000, 'p'));
  WriteBytes("v.ans", "view");
  DrawPicture();
  const auto before = Picture();
  // From here on every request to this heap fails. Both the stream path and the image path below
  // must cope with that.
  h.app.heap().SetLimit(0);
  EXPECT_EQ(View("v.ans\r "), 1);
  EXPECT_TRUE(Picture() == before);
  EXPECT_EQ(View("pic.bin\ry "), 1);
  EXPECT_TRUE(Picture() == before);
  // Still the stale bytes: the view neither overwrote nor removed a file it had not written
  // itself.
  EXPECT_EQ(ReadBytes(ScreenFiles::kViewFile), std::string(4000, 's'));
}

TEST_F(ScreenFilesTest, ViewGivesPictureBackWhenInputEnds) {
  DrawPicture();
  const auto before = Picture();
  WriteBytes("v.ans", "\x0cview");
  // No key is left to end the view, so the wait for one throws. The picture has to come back and
  // the view file has to go on that way out too.
  h.keys.Type("v.ans\r");
  EXPECT_THROW(files.LoadScreenFile(1), InputClosed);
  EXPECT_TRUE(Picture() == before);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"v.ans"});
}

TEST_F(ScreenFilesTest, SaveFormats) {
  DrawPicture();
  // The reference files come from the same writers, so this test is about which writer and flag
  // the keys select, not about the bytes of each format.
  ScreenWriters& w = files.Writers();
  struct Case {
    std::string keys;
    std::string name;
    std::function<void()> reference;
  };
  // Keys are the name, Enter, a format letter in either case and, for ANSI, Avatar and array
  // files, a yes or no. Enter and y mean yes (1); n, N and Escape mean no (0), and Escape at this
  // point still saves the file.
  const Case cases[] = {
      {"a.ans\ra\r", "a.ans", [&] { w.WriteAnsiFile("ref", 1); }},
      {"b.ans\rAn", "b.ans", [&] { w.WriteAnsiFile("ref", 0); }},
      {"c.avt\rVy", "c.avt", [&] { w.WriteAvatarFile("ref", 1); }},
      {"d.avt\rv\x1b", "d.avt", [&] { w.WriteAvatarFile("ref", 0); }},
      {"e.asc\rs", "e.asc", [&] { w.WriteAsciiFile("ref"); }},
      {"f.bin\rB", "f.bin", [&] { images.WriteScreenImage("ref"); }},
      {"g.com\ro", "g.com", [&] { w.WriteComFile("ref"); }},
      {"h.c\rC\r", "h.c", [&] { w.WriteArrayFile("ref", 1); }},
      {"i.c\rcN", "i.c", [&] { w.WriteArrayFile("ref", 0); }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Save(c.keys).written) << c.keys;
    c.reference();
    EXPECT_EQ(ReadBytes(c.name), ReadBytes("ref")) << c.keys;
    // Two empty files would compare equal as well, so emptiness is ruled out separately.
    EXPECT_FALSE(ReadBytes(c.name).empty()) << c.keys;
    EXPECT_EQ(screen().GetCursorShape(), 0) << c.keys;
    EXPECT_EQ(h.keys.Pending(), 0u) << c.keys;
  }
}

TEST_F(ScreenFilesTest, SaveQuestionsOnStatusRow) {
  DrawPicture();
  Save("pic.ans\ra\r");
  // The last question asked is still on row 25 after the save. For a binary file that is the
  // format menu, as no second question follows.
  EXPECT_EQ(h.Text(25, 1, 61), " Do you want save a 'CLEAR SCREEN' code in this file (Y/n):  ");
  EXPECT_EQ(h.CursorRow(), 25);
  EXPECT_EQ(h.CursorCol(), 62);
  Save("pic.c\rc\r");
  EXPECT_EQ(h.Text(25, 1, 51), " You you wish to save the color attributes (Y/n):  ");
  EXPECT_EQ(h.CursorCol(), 51);
  Save("pic.bin\rb");
  EXPECT_EQ(h.Text(25, 1, 65), " SAVE AS: [A]nsi, A[v]atar, A[s]cii, [B]inary, C[o]m, [C] Array  ");
  EXPECT_EQ(h.CursorCol(), 62);
}

TEST_F(ScreenFilesTest, SaveWritesNothingForOtherKeysOrNoName) {
  DrawPicture();
  // No name, Escape at the name, a letter that is no format, and Enter at the format menu, which
  // has no default.
  EXPECT_FALSE(Save("\r").written);
  EXPECT_FALSE(Save("x\x1b").written);
  EXPECT_FALSE(Save("pic.ans\rq").written);
  EXPECT_FALSE(Save("pic.ans\r\r").written);
  h.keys.Type("pic.ans\r");
  h.keys.Push({key::F1, 'z'});  // read as 0, and nothing of it is left for the next read
  EXPECT_FALSE(files.SaveScreenFile().written);
  EXPECT_EQ(h.app.prompts().ReadKeyChar(), 'z');
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(ScreenFilesTest, AvatarRoundTrip) {
  DrawPicture();
  // Runs of the bytes that are codes when single; inside a repeat they are plain.
  screen().FillRect(7, 3, 1, 6, 0x9A, 22);
  // Covers columns 70 to 80, so this repeat ends exactly at the right edge.
  screen().FillRect(8, 70, 1, 11, 0x00, 25);
  screen().FillRect(9, 1, 1, 80, 0x80, ' ');
  const auto picture = Picture();
  Save("pic.avt\rv\r");
  // Wipes the picture out, so that only the file can bring it back.
  screen().FillRect(1, 1, 25, 80, 0x3C, '#');
  EXPECT_EQ(Load("pic.avt\r"), 1);
  EXPECT_TRUE(Picture() == picture);
}

TEST_F(ScreenFilesTest, BinaryRoundTrip) {
  DrawPicture();
  const auto picture = Picture();
  Save("pic.bin\rb");
  const std::string bytes = ReadBytes("pic.bin");
  ASSERT_EQ(bytes.size(), 4000u);
  // 3840 is 24 rows of 160 bytes. From there on the file holds row 25, saved as blanks in 0x0F
  // although the screen shows '=' signs in 0x70 before the save.
  for (size_t i = 3840; i < 4000; i += 2) {
    ASSERT_EQ(bytes.substr(i, 2), " \x0f");
  }
  screen().FillRect(1, 1, 25, 80, 0x3C, '#');
  EXPECT_EQ(Load("pic.bin\rY"), 1);
  EXPECT_TRUE(Picture() == picture);
}

}  // namespace
}  // namespace mosaikon
