/*
 * Checks how the screen is turned into a 4000-byte image file and back, and how a file is replaced
 * as a whole. An image holds two bytes for each of 2000 cells, but only rows 1 to 24 pass between
 * screen and file; the status row is written as blanks and ignored on reading. A failure is
 * reported by the return value and must leave screen, directory and old file as they were. The
 * ReplaceFile tests need no screen and work on plain files in a scratch directory.
 */
#include "files/screen_image.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "files/file_output.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

class ScreenImageTest : public ::testing::Test {
 protected:
  ScreenImageTest() {
    // Gives all 25 rows content, status row included, so that a row wrongly saved or overwritten
    // is noticed. Both values wrap at 256: row 25, column 80 gets character 2080 - 2048 = 32 and
    // attribute 155.
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        screen.FillRect(r, c, 1, 1, static_cast<uint16_t>((r * 3 + c) & 0xFF),
                        static_cast<uint8_t>(r * 80 + c));
      }
    }
  }
  ScreenCell Cell(int row, int col) const { return screen.CellAt(row, col); }

  ScratchDir dir;
  Screen screen;
  Heap heap;
  ScreenImages images{screen, heap};
};

TEST_F(ScreenImageTest, WrittenImageHoldsRowsOneTo24AndBlankStatusRow) {
  ASSERT_TRUE(images.WriteScreenImage("pic.bin").written);
  const std::string bytes = ReadBytes("pic.bin");
  ASSERT_EQ(bytes.size(), 4000u);
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) {
      // The character comes first, then its attribute. Row 2, column 1 is cell 80 and so starts at
      // byte 160; row 24, column 80 is cell 1919, bytes 3838 and 3839.
      const size_t at = CellIndex(r, c) * 2;
      ASSERT_EQ(static_cast<uint8_t>(bytes[at]), Cell(r, c).ch);
      ASSERT_EQ(static_cast<uint8_t>(bytes[at + 1]), Cell(r, c).attr);
    }
  }
  for (size_t i = 3840; i < 4000; i += 2) {
    EXPECT_EQ(bytes[i], 0x20);
    EXPECT_EQ(bytes[i + 1], 0x0F);
  }
  // The image buffer has to be given back to the heap after the write.
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(ScreenImageTest, ReadImageFillsRowsOneTo24Only) {
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += std::string{static_cast<char>('A' + i % 26), '\x1e'};
  WriteBytes("in.bin", bytes);
  const ScreenCell status = Cell(25, 7);
  ASSERT_EQ(images.ReadScreenImage("in.bin"), 1);
  EXPECT_EQ(Cell(1, 1), (ScreenCell{'A', 0x1E}));
  // Cell 1919 is the last of row 24: 1919 % 26 = 21, the letter V. The 80 cells after it in the
  // file must not reach the status row.
  EXPECT_EQ(Cell(24, 80), (ScreenCell{static_cast<uint8_t>('A' + 1919 % 26), 0x1E}));
  EXPECT_EQ(Cell(25, 7), status);
}

TEST_F(ScreenImageTest, ShortImageLeavesUnreadCellsAlone) {
  // Two bytes fill one cell, 'Z' with 'z' as its attribute. A short file still counts as read.
  WriteBytes("short.bin", "Zz");
  const ScreenCell second = Cell(1, 2);
  ASSERT_EQ(images.ReadScreenImage("short.bin"), 1);
  EXPECT_EQ(Cell(1, 1), (ScreenCell{'Z', 'z'}));
  EXPECT_EQ(Cell(1, 2), second);
}

TEST_F(ScreenImageTest, FailuresChangeNothing) {
  const Screen::Page before = screen.Cells();
  EXPECT_EQ(images.ReadScreenImage("missing.bin"), 0);
  std::filesystem::create_directory("sub");
  EXPECT_EQ(images.ReadScreenImage("sub"), 0);
  EXPECT_FALSE(images.WriteScreenImage("sub").written);
  EXPECT_FALSE(images.WriteScreenImage("no/dir.bin").written);
  WriteBytes("in.bin", std::string(4000, 'q'));
  // Too little for a 4000-byte buffer. in.bin itself is a readable image of the right size, so
  // memory is the only reason to fail.
  heap.SetLimit(100);
  EXPECT_EQ(images.ReadScreenImage("in.bin"), 0);
  EXPECT_FALSE(images.WriteScreenImage("new.bin").written);
  EXPECT_TRUE(screen.Cells() == before);
  // Neither new.bin nor any temporary file may be left over.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"in.bin", "sub"}));
}

TEST(ReplaceFileTest, ReplacesWholeFileAndKeepsItsPermissions) {
  ScratchDir dir;
  // Longer than the new content, so writing over it without cutting it off would leave old bytes
  // behind.
  WriteBytes("a.txt", std::string(5000, 'x'));
  ::chmod("a.txt", 0640);
  ASSERT_TRUE(ReplaceFile("a.txt", "new"));
  EXPECT_EQ(ReadBytes("a.txt"), "new");
  struct stat st {};
  ASSERT_EQ(::stat("a.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"a.txt"});
}

// A write that cannot finish (here: past the file size limit) keeps the old file whole.
TEST(ReplaceFileTest, FailedWriteKeepsOldFile) {
  ScratchDir dir;
  WriteBytes("pic.bin", "good");
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going past the limit raises SIGXFSZ, which by default kills the process. When it is ignored,
  // the write fails with an error instead, and that is the case wanted here.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lowers only the soft limit; the hard one stays, so an ordinary user can raise it again
  // afterwards.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after limit and handler are back, because both apply to
  // the whole test process. The limit is restored first, so the signal stays ignored for as long
  // as the limit is low.
  const bool ok = ReplaceFile("pic.bin", std::string(4000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadBytes("pic.bin"), "good");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"pic.bin"});
}

TEST(ReplaceFileTest, ReadOnlyFileAndDirectoryAreLeftAlone) {
  ScratchDir dir;
  WriteBytes("ro.txt", "keep");
  ::chmod("ro.txt", 0444);
  // The superuser may write in spite of the mode bits, and then the refusals below could not be
  // expected.
  if (::access("ro.txt", W_OK) == 0) GTEST_SKIP() << "running with rights to write anything";
  // Renaming over a read-only file needs write permission only on its directory, so the file's own
  // permission has to be respected as well.
  EXPECT_FALSE(ReplaceFile("ro.txt", "lost"));
  EXPECT_EQ(ReadBytes("ro.txt"), "keep");
  std::filesystem::create_directory("ro");
  ::chmod("ro", 0555);
  EXPECT_FALSE(ReplaceFile("ro/x.txt", "x"));
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"ro", "ro.txt"}));
}

TEST(ReplaceFileTest, WritesThroughSymbolicLink) {
  ScratchDir dir;
  WriteBytes("real.txt", "old");
  std::filesystem::create_symlink("real.txt", "link.txt");
  ASSERT_TRUE(ReplaceFile("link.txt", "new"));
  // The link must stay a link and its target take the new bytes. Renaming onto link.txt itself
  // would put a plain file in place of the link.
  EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
  EXPECT_EQ(ReadBytes("real.txt"), "new");
}

TEST(ReplaceFileTest, TextModeWritesLineFeedsAsCrLf) {
  // Each line feed gains a carriage return, even where one is already there: "b\r\n" becomes
  // "b\r\r\n". Converting a text twice would therefore change it again.
  EXPECT_EQ(TextMode("a\nb\r\n\n"), "a\r\nb\r\r\n\r\n");
}

}  // namespace
}  // namespace mosaikon
