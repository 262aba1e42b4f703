// Saving through links: a link is followed to what it points at, except where another
// user may have planted it to make the save write somewhere else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "files/file_output.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Links planted in a sticky folder that everyone may write to, beside the files they
// point at (in the folder above):
//   theirs.ans -> theirs-target.ans  owned by neither the user nor the folder's owner
//   dangling.ans -> never-there.ans  the same, pointing at nothing
//   owners.ans -> owners-target.ans  owned by the folder's owner
// Root plants them itself; for a user who is not root, .ci/unprivileged plants them and
// names the folder in MOSAIKON_PLANTED_LINKS.
class PlantedLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* given = std::getenv("MOSAIKON_PLANTED_LINKS"); given && *given) {
      sticky_ = given;
    } else if (::geteuid() == 0) {
      Plant();
    } else {
      GTEST_SKIP() << "needs root, or the links .ci/unprivileged plants";
    }
    above_ = sticky_.parent_path();
  }

  void Plant() {
    sticky_ = dir_.Path() / "sticky";
    fs::create_directory(sticky_);
    ::chmod(sticky_.c_str(), 01777);
    constexpr uid_t kFolderOwner = 4321, kSomeoneElse = 5432;
    ASSERT_EQ(::chown(sticky_.c_str(), kFolderOwner, kFolderOwner), 0);
    for (const auto& [link, owner] :
         {std::pair{"theirs", kSomeoneElse}, std::pair{"dangling", kSomeoneElse},
          std::pair{"owners", kFolderOwner}}) {
      const std::string name = (sticky_ / (std::string(link) + ".ans")).string();
      const std::string points = std::string(link) == "dangling"
                                     ? "../never-there.ans"
                                     : "../" + std::string(link) + "-target.ans";
      ASSERT_EQ(::symlink(points.c_str(), name.c_str()), 0);
      ASSERT_EQ(::lchown(name.c_str(), owner, owner), 0);
    }
    WriteBytes((dir_.Path() / "theirs-target.ans").string(), "keep me");
    WriteBytes((dir_.Path() / "owners-target.ans").string(), "old");
  }

  std::set<std::string> Names(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  ScratchDir dir_;
  fs::path sticky_;
  fs::path above_;
};

TEST_F(PlantedLinks, ALinkAnotherUserPlantedIsRefusedAndWhatItPointsAtLeftAlone) {
  const std::set<std::string> aboveBefore = Names(above_);
  const std::set<std::string> stickyBefore = Names(sticky_);
  const std::string before = ReadBytes((above_ / "theirs-target.ans").string());
  for (const char* link : {"theirs.ans", "dangling.ans"}) {
    SCOPED_TRACE(link);
    const SaveOutcome saved = SaveFile((sticky_ / link).string(), "new picture");
    EXPECT_FALSE(saved.written);
    EXPECT_EQ(saved.problem, "a link owned by another user");
  }
  EXPECT_EQ(ReadBytes((above_ / "theirs-target.ans").string()), before);
  EXPECT_EQ(Names(above_), aboveBefore);
  EXPECT_EQ(Names(sticky_), stickyBefore);
  EXPECT_TRUE(fs::is_symlink(sticky_ / "theirs.ans"));
}

TEST_F(PlantedLinks, TheUsersOwnLinkAndTheFolderOwnersAreFollowed) {
  const fs::path mine = sticky_ / ("mine-" + std::to_string(::getpid()) + ".ans");
  const fs::path target = dir_.Path() / "my-picture.ans";
  WriteBytes(target.string(), "old");
  ASSERT_EQ(::symlink(target.c_str(), mine.c_str()), 0);
  const SaveOutcome saved = SaveFile(mine.string(), "mine, new");
  fs::remove(mine);
  EXPECT_TRUE(saved.written) << saved.problem;
  EXPECT_EQ(ReadBytes(target.string()), "mine, new");

  const SaveOutcome owners = SaveFile((sticky_ / "owners.ans").string(), "owner's, new");
  EXPECT_TRUE(owners.written) << owners.problem;
  EXPECT_EQ(ReadBytes((above_ / "owners-target.ans").string()), "owner's, new");
  EXPECT_TRUE(fs::is_symlink(sticky_ / "owners.ans"));
}

// Elsewhere a link is the user's to make: followed, a dangling one creating its target.
TEST(SaveThroughLinks, OutsideShareFoldersLinksAreFollowed) {
  ScratchDir dir;
  fs::create_directory("art");
  fs::create_symlink("art/pic.ans", "pic.ans");
  fs::create_symlink("pic.ans", "again.ans");
  EXPECT_TRUE(SaveFile("again.ans", "first").written);
  EXPECT_EQ(ReadBytes("art/pic.ans"), "first");
  EXPECT_TRUE(fs::is_symlink("pic.ans"));
  EXPECT_TRUE(SaveFile("pic.ans", "second").written);
  EXPECT_EQ(ReadBytes("art/pic.ans"), "second");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"art", "again.ans", "pic.ans"}));
}

}  // namespace
}  // namespace mosaikon
