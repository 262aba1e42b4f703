/*
 * Pins, byte for byte, the ANSI, AVATAR, ASCII, array and COM files that ScreenWriters produces.
 * The fixture holds a blank 24-row screen above a marked status row; a test draws a few cells, has
 * a file written into the scratch directory and compares the bytes read back with a literal. Array
 * and COM files are also held against the image that ScreenImages builds from the same screen. The
 * last test sweeps picture sizes without the fixture.
 */
#include "files/screen_writers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/com_stub.h"
#include "files/read_back.h"
#include "files/screen_image.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using namespace std::string_literals;
using testing_support::ReadBytes;
using testing_support::ScratchDir;

// The bytes of the '\xNN' elements of an array file, in order.
std::string Elements(const std::string& file) {
  // An element '\x48' yields 48h: its digits start three characters after the quote. Stepping on
  // by four lands past the opening, so no element is found twice.
  std::string bytes;
  for (size_t pos = 0; (pos = file.find("'\\x", pos)) != std::string::npos; pos += 4) {
    bytes.push_back(static_cast<char>(std::stoi(file.substr(pos + 3, 2), nullptr, 16)));
  }
  return bytes;
}

class ScreenWritersTest : public ::testing::Test {
 protected:
  ScreenWritersTest() {
    screen.FillRect(1, 1, 24, 80, 0x07, ' ');
    screen.FillRect(25, 1, 1, 80, 0x1F, '=');  // the status row is never saved
  }
  // The picture of the worked examples.
  void DrawExample(uint8_t xAttr = 0x1E) {
    screen.PutText(1, 1, 0x07, "Hi");
    screen.PutText(3, 5, xAttr, "X");
  }
  std::string Ansi(int clear = 0) {
    EXPECT_TRUE(writers.WriteAnsiFile("out.ans", clear).written);
    return ReadBytes("out.ans");
  }
  std::string Avatar(int clear = 0) {
    EXPECT_TRUE(writers.WriteAvatarFile("out.avt", clear).written);
    return ReadBytes("out.avt");
  }

  // Members are built in this order, and images and writers are built from the ones above them, so
  // neither may move up.
  ScratchDir dir;
  Screen screen;
  Heap heap;
  ScreenImages images{screen, heap};
  ScreenWriters writers{screen, heap, images};
};

// 1Eh is bright yellow on blue, hence 1;33;44. Empty row 2 is skipped by the jump to row 3, and 4C
// moves from column 1 to column 5. The size is 4 + 4 + 10 + 2 + 4 + 4 + 10 + 1 = 39.
TEST_F(ScreenWritersTest, AnsiWorkedExample) {
  DrawExample();
  EXPECT_EQ(Ansi(1), "\x1b[2J\x1b[1H\x1b[0;37;40mHi\x1b[3H\x1b[4C\x1b[1;33;44mX");
  EXPECT_EQ(Ansi(1).size(), 39u);
}

TEST_F(ScreenWritersTest, AnsiBlankScreen) {
  EXPECT_EQ(Ansi(0), "");
  EXPECT_EQ(Ansi(1), "\x1b[2J");
}

TEST_F(ScreenWritersTest, AnsiRowDetails) {
  screen.FillRect(5, 1, 1, 80, 0x17, ' ');  // blanks on blue are visible
  EXPECT_EQ(Ansi(), "\x1b[5H\x1b[0;37;44m" + std::string(80, ' '));

  screen.FillRect(5, 1, 1, 80, 0x07, ' ');
  // 8Ch is bright red with the blink bit, sent as the colour and then a separate 5m. The 0Ah cell
  // in column 6 goes out as CR LF.
  screen.PutText(2, 3, 0x8C, "a");
  screen.PutText(2, 4, 0x07, "b");
  screen.PutText(2, 6, 0x07, "\n");  // the blank between is written, in its own colour
  screen.PutText(3, 1, 0x07, "c");   // same attribute: no new sequence
  EXPECT_EQ(Ansi(),
            "\x1b[2H\x1b[2C\x1b[1;31;40m\x1b[5ma\x1b[0;37;40mb \r\n\x1b[3H"
            "c");
}

TEST_F(ScreenWritersTest, AnsiEndsBlinkBeforeBrightColour) {
  // b is bright but steady: 1;33;40 would leave a's blink running, so 0m goes first. d needs no
  // extra reset, because the sequence of a dark colour already opens with 0.
  screen.PutText(1, 1, 0x8C, "a");
  screen.PutText(1, 2, 0x0E, "b");
  screen.PutText(1, 3, 0x9E, "c");
  screen.PutText(1, 4, 0x07, "d");
  EXPECT_EQ(Ansi(),
            "\x1b[1H\x1b[1;31;40m\x1b[5ma\x1b[0m\x1b[1;33;40mb\x1b[1;33;44m\x1b[5mc"
            "\x1b[0;37;40md");
}

// The editor's own reading ignores SGR 1 while it holds a background or blink over a dark
// colour; a reset first keeps the next colour bright. Elsewhere the bytes stay as they were.
TEST_F(ScreenWritersTest, AnsiResetsWhereBrightWouldBeIgnored) {
  // The first two pairs go from a dark colour with a background or blink to a bright one, so the
  // second sequence opens with 0;1. That reset drops blink as well, hence the repeated 5m for 8Ch.
  struct Case {
    uint8_t first, second;
    const char* bytes;
  } const cases[] = {
      {0x14, 0x09, "\x1b[0;31;44ma\x1b[0;1;34;40mb"},
      {0x81, 0x8C, "\x1b[0;34;40m\x1b[5ma\x1b[0;1;31;40m\x1b[5mb"},
      {0x17, 0x09, "\x1b[0;37;44ma\x1b[1;34;40mb"},  // grey reads bright: the bit stays
      {0x04, 0x0C, "\x1b[0;31;40ma\x1b[1;31;40mb"},
      {0x1C, 0x1E, "\x1b[1;31;44ma\x1b[1;33;44mb"},
  };
  for (const Case& c : cases) {
    screen.PutText(1, 1, c.first, "a");
    screen.PutText(1, 2, c.second, "b");
    EXPECT_EQ(Ansi(), std::string("\x1b[1H") + c.bytes) << int(c.first) << " " << int(c.second);
  }
}

// With iCE colours a blank's blink bit is its bright background: such blanks are written.
TEST_F(ScreenWritersTest, AnsiWritesIceBlanks) {
  // 87h on a blank is black with bit 7 set. Taken as blink it shows nothing and is left out; with
  // the third argument true both blanks are written.
  screen.FillRect(2, 3, 1, 2, 0x87, ' ');
  EXPECT_EQ(Ansi(), "");
  EXPECT_TRUE(writers.WriteAnsiFile("ice.ans", false, true).written);
  EXPECT_EQ(ReadBytes("ice.ans"), "\x1b[2H\x1b[2C\x1b[0;37;40m\x1b[5m  ");
}

TEST_F(ScreenWritersTest, AvatarWorkedExample) {
  // Rows are filled to column 80 without cursor moves: 2 + 78 (4Eh), then 80 (50h), then 4 + 1 +
  // 75 (4Bh). With the leading 0Ch that makes 25 bytes, and 21 blank rows of 3 bytes bring it to
  // 88.
  DrawExample();
  std::string expect =
      "\x0c\x16\x01\x07Hi\x19 \x4e\x19 \x50\x19 \x04\x16\x01\x1eX\x16\x01\x07\x19 \x4b";
  for (int row = 4; row <= 24; ++row) expect += "\x19 \x50";
  EXPECT_EQ(Avatar(1), expect);
  EXPECT_EQ(expect.size(), 88u);
}

TEST_F(ScreenWritersTest, AvatarRunsAndAttributes) {
  // Three equal characters stay literal, four become a run of 19h, character and count. Blink is a
  // separate 16h 02h, ended by sending the attribute again, as between d and e. The literal is
  // split where a letter such as b would extend the hex escape before it, and the s suffix keeps
  // its 00h bytes.
  screen.FillRect(1, 1, 24, 80, 0x00, '.');
  screen.PutText(1, 1, 0x00, "aaabbbb");
  screen.PutText(1, 8, 0x80, "c");
  screen.PutText(1, 9, 0x9F, "d");
  screen.PutText(1, 10, 0x1F, "e");
  screen.FillRect(1, 11, 1, 10, 0x1F, '\n');
  std::string row1 =
      "\x16\x01\x00"
      "aaa\x19"
      "b\x04\x16\x01\x00\x16\x02"
      "c\x16\x01\x1f\x16\x02"
      "d\x16\x01\x1f"
      "e\x19\n\x0a\x16\x01\x00\x19.\x3c"s;
  EXPECT_EQ(Avatar().substr(0, row1.size()), row1);
  EXPECT_EQ(Avatar().substr(row1.size(), 3), "\x19.\x50");
}

TEST_F(ScreenWritersTest, AsciiWorkedExampleAndTrims) {
  DrawExample();
  EXPECT_TRUE(writers.WriteAsciiFile("out.asc").written);
  EXPECT_EQ(ReadBytes("out.asc"), "Hi\r\n\r\n    X\r\n");

  screen.FillRect(1, 1, 24, 80, 0x07, ' ');
  EXPECT_EQ(writers.LastUsedRow(), 0);
  EXPECT_TRUE(writers.WriteAsciiFile("out.asc").written);
  EXPECT_EQ(ReadBytes("out.asc"), "");

  // Empty rows 1 and 3 lie above the last used row and keep their line ends. Row 4 loses its
  // trailing space, FFh and 00h; in row 5 the 00h cuts the row before yz. Row 6 gives two line
  // ends, one for the 0Ah cell and one for the row.
  screen.PutText(2, 1, 0x07, "A");
  screen.PutText(4, 1, 0x07, "ab \xff");
  screen.FillRect(4, 6, 1, 2, 0x07, 0);
  screen.PutText(5, 1, 0x07, "x");
  screen.FillRect(5, 2, 1, 1, 0x07, 0);
  screen.PutText(5, 3, 0x07, "yz");
  screen.PutText(6, 1, 0x07, "\n");
  EXPECT_EQ(writers.LastUsedRow(), 6);
  EXPECT_TRUE(writers.WriteAsciiFile("out.asc").written);
  EXPECT_EQ(ReadBytes("out.asc"), "\r\nA\r\n\r\nab\r\nx\r\n\r\n\r\n");
}

TEST_F(ScreenWritersTest, ArrayWithColours) {
  DrawExample(0x07);
  EXPECT_TRUE(writers.WriteArrayFile("out.c", 1).written);
  const std::string file = ReadBytes("out.c");
  // Seven elements go on a line: 4000 = 571 * 7 + 3, so 571 lines are full and the last holds
  // three.
  const std::string head =
      "\r\n/* Mosaikon 'C' Language Format Array */\r\n\r\nunsigned char ImageData[4000] = {\r\n"
      "'\\x48', '\\x07', '\\x69', '\\x07', '\\x20', '\\x07', '\\x20', \r\n";
  EXPECT_EQ(file.substr(0, head.size()), head);
  const std::string tail = "\r\n'\\x0f', '\\x20', '\\x0f' };\r\n\r\n";
  ASSERT_GE(file.size(), tail.size());
  EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
  size_t fullLines = 0;
  for (size_t pos = 0; (pos = file.find(", \r\n", pos)) != std::string::npos; ++pos) ++fullLines;
  EXPECT_EQ(fullLines, 571u);
  // Every element is the screen image's byte: row 25 as blanks in 0x0F, not as it shows.
  ScreenImage image{};
  images.BuildScreenImage(image);
  EXPECT_EQ(Elements(file), std::string(image.begin(), image.end()));
}

TEST_F(ScreenWritersTest, ArrayWithoutColours) {
  DrawExample(0x07);
  EXPECT_TRUE(writers.WriteArrayFile("out.c", 0).written);
  const std::string file = ReadBytes("out.c");
  EXPECT_NE(file.find("unsigned char ImageData[2000] = {\r\n'\\x48', '\\x69', '\\x20', "),
            std::string::npos);
  // 2000 = 285 * 7 + 5, which leaves five elements for the last line.
  size_t fullLines = 0;
  for (size_t pos = 0; (pos = file.find(", \r\n", pos)) != std::string::npos; ++pos) ++fullLines;
  EXPECT_EQ(fullLines, 285u);
  const std::string tail = "\r\n'\\x20', '\\x20', '\\x20', '\\x20', '\\x20' };\r\n\r\n";
  EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
  ScreenImage image{};
  images.BuildScreenImage(image);
  std::string chars;
  for (size_t i = 0; i < image.size(); i += 2) chars.push_back(static_cast<char>(image[i]));
  EXPECT_EQ(Elements(file), chars);
  EXPECT_EQ(screen.GetCursorShape(), 0);
}

TEST_F(ScreenWritersTest, ComFileIsStubThenScreenImage) {
  DrawExample();
  EXPECT_TRUE(writers.WriteComFile("pic.com").written);
  EXPECT_TRUE(images.WriteScreenImage("pic.bin").written);
  const std::string com = ReadBytes("pic.com");
  ASSERT_EQ(com.size(), 4176u);
  EXPECT_EQ(com.substr(0, 176), std::string(ComStub.begin(), ComStub.end()));
  EXPECT_EQ(com.substr(176), ReadBytes("pic.bin"));
  EXPECT_EQ(com.substr(9, 51), "Mosaikon COM File Screen Mode -> This file will run");
  EXPECT_EQ(com.substr(0x3C, 3), "\r\n$");
  // Where char is signed, B7h would compare as a negative number without the cast.
  EXPECT_EQ(static_cast<uint8_t>(com[0xAF]), 0xB7);

  screen.PutText(10, 10, 0x4F, "changed");
  EXPECT_TRUE(writers.WriteComFile("pic2.com").written);
  const std::string com2 = ReadBytes("pic2.com");
  EXPECT_EQ(com2.substr(0, 176), com.substr(0, 176));
  EXPECT_NE(com2.substr(176), com.substr(176));
}

TEST_F(ScreenWritersTest, NoMemoryForImage) {
  // One byte short of an image. Both writers must give up before a file exists and leave nothing
  // allocated.
  heap.SetLimit(3999);
  EXPECT_FALSE(writers.WriteComFile("pic.com").written);
  EXPECT_FALSE(writers.WriteArrayFile("pic.c", 1).written);
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(ScreenWritersTest, FailedWriteLeavesNothingBehind) {
  DrawExample();
  EXPECT_FALSE(writers.WriteAnsiFile("no/such/dir.ans", 1).written);
  EXPECT_FALSE(writers.WriteAvatarFile("", 1).written);
  std::filesystem::create_directory("sub");
  EXPECT_FALSE(writers.WriteAsciiFile("sub").written);  // a directory is never replaced
  EXPECT_EQ(dir.Names(), std::set<std::string>{"sub"});
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
}

// A stream the size of a screen image would be read back as one by every reader that goes by
// the size; the writers never make one, and what they make instead reads back whole.
TEST(StreamSizes, NoStreamIsAScreenImageInSize) {
  ScratchDir dir;
  Screen screen;
  Heap heap;
  ScreenImages images{screen, heap};
  ScreenWriters writers{screen, heap, images};
  int padded = 0;
  for (int rows = 44; rows <= 48; ++rows) {
    for (int first = 0; first < 10; ++first) {
      // One more character adds one byte to the ANSI stream, so the sweep steps through the image
      // size. first + count is at most 79, inside the row.
      for (int count = 1; count <= 70; ++count) {
        std::vector<ScreenCell> cells(static_cast<size_t>(rows) * kScreenCols, {' ', 0x07});
        CellGrid picture{cells, kScreenCols};
        for (int r = 1; r < rows; ++r) std::ranges::fill(picture.Row(r), ScreenCell{'x', 0x07});
        for (int c = first + 1; c <= first + count; ++c) picture.At(rows, c) = {'y', 0x1E};
        const std::string ansi = writers.AnsiFileBytes(picture, false);
        const std::string avatar = writers.AvatarFileBytes(picture, false);
        ASSERT_NE(ansi.size(), kScreenImageBytes);
        ASSERT_NE(avatar.size(), kScreenImageBytes);
        // A stream that came to exactly the image size gets a closing 0m, four bytes that draw
        // nothing. Those cases are picked out here and read back.
        if (ansi.size() != kScreenImageBytes + 4 || !ansi.ends_with("\x1b[0m")) continue;
        ++padded;
        ASSERT_TRUE(writers.WriteAnsiFile(picture, "pic.ans", false).written);
        EXPECT_EQ(CheckReadBack("pic.ans", picture, kStandardReading, false).cells, 0);
      }
    }
  }
  EXPECT_GT(padded, 0);  // the sweep met the size it is about
}

}  // namespace
}  // namespace mosaikon
