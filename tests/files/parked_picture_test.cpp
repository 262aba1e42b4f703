#include "files/parked_picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "dialogs/shell_visit.h"
#include "files/screen_files.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

const char* const kParkNames[] = {ScreenFiles::kViewFile, ShellVisit::kParkFile};

class ParkedPictureTest : public ::testing::Test {
 protected:
  ParkedPictureTest() {
    for (int i = 0; i < 24 * 80; ++i) {
      screen.Cells()[static_cast<size_t>(i)] = {static_cast<uint8_t>('a' + i % 26),
                                                static_cast<uint8_t>(i % 251)};
    }
    picture = screen.Cells();
  }
  void Scribble() { screen.FillRect(1, 1, 24, 80, 0x4F, '#'); }
  bool PictureBack() const {
    return std::equal(picture.begin(), picture.begin() + 24 * 80, screen.Cells().begin());
  }

  ScratchDir dir;
  Screen screen;
  Heap heap;
  ScreenImages images{screen, heap};
  Screen::Page picture{};
};

TEST_F(ParkedPictureTest, ParksInItsOwnFileAndCleansUp) {
  for (const char* name : kParkNames) {
    SCOPED_TRACE(name);
    {
      ParkedPicture parked(images, name);
      ASSERT_TRUE(parked.Parked());
      EXPECT_EQ(fs::file_size(name), 4000u);
      struct stat st {};
      ASSERT_EQ(::stat(name, &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u) << "nobody else reads the picture";
      Scribble();
    }
    EXPECT_TRUE(PictureBack());
    EXPECT_TRUE(dir.Names().empty());
  }
}

// Someone who can write the directory plants a link where the park file goes: the file it
// points at is neither written, read nor deleted.
TEST_F(ParkedPictureTest, PlantedLinkLeavesItsTargetAlone) {
  WriteBytes("victim", "precious");
  for (const char* name : kParkNames) {
    SCOPED_TRACE(name);
    fs::create_symlink("victim", name);
    {
      ParkedPicture parked(images, name);
      EXPECT_FALSE(parked.Parked());
      Scribble();
    }
    EXPECT_TRUE(PictureBack());
    EXPECT_EQ(ReadBytes("victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(name));
    fs::remove(name);
  }
}

// A file of that name is another editor's park file (or anything else): it is not ours.
TEST_F(ParkedPictureTest, NameTakenKeepsThePictureInMemoryOnly) {
  WriteBytes(ScreenFiles::kViewFile, std::string(4000, 'B'));
  {
    ParkedPicture parked(images, ScreenFiles::kViewFile);
    EXPECT_FALSE(parked.Parked());
    Scribble();
  }
  EXPECT_TRUE(PictureBack());
  EXPECT_EQ(ReadBytes(ScreenFiles::kViewFile), std::string(4000, 'B'));
}

// The park file swapped for another one meanwhile: ours is still read, the stranger is
// neither read nor deleted.
TEST_F(ParkedPictureTest, SwappedFileIsNotOurs) {
  {
    ParkedPicture parked(images, ShellVisit::kParkFile);
    ASSERT_TRUE(parked.Parked());
    fs::rename(ShellVisit::kParkFile, "moved");
    WriteBytes(ShellVisit::kParkFile, std::string(4000, 'X'));
    Scribble();
  }
  EXPECT_TRUE(PictureBack());
  EXPECT_EQ(ReadBytes(ShellVisit::kParkFile), std::string(4000, 'X'));
}

// Two editors in one directory whose views or shell visits overlap, ending in either
// order: each comes back with its own picture.
TEST(OverlappingParks, EachEditorGetsItsOwnPictureBack) {
  ScratchDir dir;
  for (const bool firstEndsFirst : {true, false}) {
    SCOPED_TRACE(firstEndsFirst);
    Screen screenA, screenB;
    Heap heapA, heapB;
    ScreenImages imagesA{screenA, heapA}, imagesB{screenB, heapB};
    screenA.FillRect(1, 1, 24, 80, 0x1E, 'A');
    screenB.FillRect(1, 1, 24, 80, 0x2F, 'B');
    const Screen::Page pictureA = screenA.Cells(), pictureB = screenB.Cells();

    std::optional<ParkedPicture> a, b;
    a.emplace(imagesA, ScreenFiles::kViewFile);
    screenA.FillRect(1, 1, 24, 80, 0x07, 'v');  // A shows another file
    b.emplace(imagesB, ScreenFiles::kViewFile);
    screenB.FillRect(1, 1, 24, 80, 0x07, 'w');
    if (firstEndsFirst) {
      a.reset();
      b.reset();
    } else {
      b.reset();
      a.reset();
    }
    EXPECT_TRUE(screenA.Cells() == pictureA);
    EXPECT_TRUE(screenB.Cells() == pictureB);
    EXPECT_TRUE(dir.Names().empty());
  }
}

}  // namespace
}  // namespace mosaikon
