#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/avatar_interpreter.h"
#include "files/screen_image.h"
#include "files/screen_writers.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;

// The copy in the source tree, unless a run that cannot read the tree points elsewhere.
fs::path ArtDir() {
  const char* dir = std::getenv("MOSAIKON_ART_DIR");
  return dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::path(MOSAIKON_ART_DIR);
}

std::vector<fs::path> ArtFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(ArtDir())) {
    if (entry.is_regular_file() && entry.path().filename() != "SOURCES.md") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class ArtFilesTest : public ::testing::Test {
 protected:
  ArtFilesTest() { terminal.TerminalInit(7, 7, 24, 80); }
  void Blank() {
    screen.FillRect(1, 1, 25, 80, 0x0F, ' ');
    screen.FillRect(25, 1, 1, 80, 0x1F, 's');
    terminal.row = 1;
    terminal.col = 1;
  }
  bool StatusRowIntact() const {
    for (int c = 1; c <= kScreenCols; ++c) {
      if (screen.CellAt(kScreenRows, c) != ScreenCell{'s', 0x1F}) return false;
    }
    return true;
  }

  Screen screen;
  Heap heap;
  TerminalState terminal;
  AnsiInterpreter ansi{screen, terminal};
  AvatarInterpreter avatar{screen, terminal, ansi};
  ScreenImages images{screen, heap};
};

TEST_F(ArtFilesTest, EveryFileLoadsAsStream) {
  const std::vector<fs::path> files = ArtFiles();
  ASSERT_GT(files.size(), 40u);
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    Blank();
    FileByteStream stream;
    ASSERT_TRUE(stream.Open(path.string()));
    avatar.DrawStream(stream);
    // This one's SAUCE record follows a stray ^V and reads as a fill area of 83 rows from
    // row 24; areas are cut at row 25, so the status row takes the fill's last line.
    const bool fillsStatusRow = path.filename() == "cl!-al05.ans";
    EXPECT_EQ(StatusRowIntact(), !fillsStatusRow);
    EXPECT_GE(terminal.row, 1);
    EXPECT_LE(terminal.row, 24);
    EXPECT_GE(terminal.col, 1);
    EXPECT_LE(terminal.col, 80);
  }
}

TEST_F(ArtFilesTest, ScreenImagesLoadAsImages) {
  int count = 0;
  for (const fs::path& path : ArtFiles()) {
    if (fs::file_size(path) != kScreenImageBytes) continue;
    SCOPED_TRACE(path.filename().string());
    Blank();
    ASSERT_EQ(images.ReadScreenImage(path.string()), 1);
    EXPECT_TRUE(StatusRowIntact());
    ++count;
  }
  EXPECT_GE(count, 5);
}

// A loaded picture saved as AVATAR and drawn again comes back cell for cell.
TEST_F(ArtFilesTest, AvatarRoundTripOfLoadedArt) {
  testing_support::ScratchDir dir;
  ScreenWriters writers(screen, heap, images);
  for (const fs::path& path : ArtFiles()) {
    SCOPED_TRACE(path.filename().string());
    Blank();
    if (fs::file_size(path) == kScreenImageBytes) {
      images.ReadScreenImage(path.string());
    } else {
      FileByteStream stream;
      ASSERT_TRUE(stream.Open(path.string()));
      avatar.DrawStream(stream);
    }
    // Single cells of these bytes are codes or controls when read back; keep them out.
    for (ScreenCell& cell : screen.Cells()) {
      if (cell.ch == 8 || cell.ch == 9 || cell.ch == 10 || cell.ch == 12 || cell.ch == 13 ||
          cell.ch == 22 || cell.ch == 25 || cell.ch == 27) {
        cell.ch = '?';
      }
    }
    const Screen::Page picture = screen.Cells();
    ASSERT_TRUE(writers.WriteAvatarFile("round.avt", 1).written);
    // Reading starts from a clean interpreter, as a file may end inside a sequence.
    terminal = TerminalState{};
    terminal.TerminalInit(7, 7, 24, 80);
    Blank();
    FileByteStream stream;
    ASSERT_TRUE(stream.Open("round.avt"));
    avatar.DrawStream(stream);
    for (size_t i = 0; i < 1920; ++i) ASSERT_EQ(screen.Cells()[i], picture[i]) << "cell " << i;
  }
}

}  // namespace
}  // namespace mosaikon
