// Saving through links: a link is followed to what it points at, except where another
// user may have planted it to make the save write somewhere else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
//   sub -> victim-dir                 a folder link, owned by neither
//   linked.ans                        a second name of theirs-linked.ans, a file of neither
//                                     that the user may write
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
    fs::create_directory(dir_.Path() / "victim-dir");
    ASSERT_EQ(::symlink("../victim-dir", (sticky_ / "sub").c_str()), 0);
    ASSERT_EQ(::lchown((sticky_ / "sub").c_str(), kSomeoneElse, kSomeoneElse), 0);
    const fs::path linked = dir_.Path() / "theirs-linked.ans";
    WriteBytes(linked.string(), "keep me");
    ASSERT_EQ(::chown(linked.c_str(), kSomeoneElse, kSomeoneElse), 0);
    ASSERT_EQ(::chmod(linked.c_str(), 0666), 0);
    fs::create_hard_link(linked, sticky_ / "linked.ans");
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
  // Wherever in the name the link is, and however the name reaches it.
  const std::string absolute = fs::absolute(sticky_).string();
  for (const std::string& link :
       {sticky_.string() + "/theirs.ans", sticky_.string() + "/dangling.ans",
        sticky_.string() + "/sub/x.ans", sticky_.string() + "/sub/new/x.ans",
        sticky_.string() + "/./sub/../sub/x.ans", absolute + "/sub/x.ans"}) {
    SCOPED_TRACE(link);
    const SaveOutcome saved = SaveFile(link, "new picture");
    EXPECT_FALSE(saved.written);
    EXPECT_EQ(saved.problem, "a link owned by another user");
  }
  // convert -d makes its folders by the same rule.
  for (const char* folder : {"sub", "sub/new", "sub/new/deeper"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(MakeFolders((sticky_ / folder).string()), "a link owned by another user");
  }
  EXPECT_EQ(ReadBytes((above_ / "theirs-target.ans").string()), before);
  EXPECT_EQ(Names(above_), aboveBefore);
  EXPECT_EQ(Names(sticky_), stickyBefore);
  EXPECT_TRUE(fs::is_empty(above_ / "victim-dir"));
  EXPECT_TRUE(fs::is_symlink(sticky_ / "theirs.ans"));
}

// A second name planted for another user's file is not written through, though the user
// may write that file.
TEST_F(PlantedLinks, AFileWithOtherNamesOfAnotherUserIsRefused) {
  const SaveOutcome saved = SaveFile((sticky_ / "linked.ans").string(), "new picture");
  EXPECT_FALSE(saved.written);
  EXPECT_EQ(saved.problem, "a file with other names, owned by another user");
  EXPECT_EQ(ReadBytes((above_ / "theirs-linked.ans").string()), "keep me");
  EXPECT_EQ(fs::hard_link_count(sticky_ / "linked.ans"), 2u);

  // The user's own file with two names there is still rewritten in place.
  const std::string pid = std::to_string(::getpid());
  const fs::path mine = sticky_ / ("mine-" + pid + ".ans");
  const fs::path again = sticky_ / ("mine-again-" + pid + ".ans");
  WriteBytes(mine.string(), "old");
  fs::create_hard_link(mine, again);
  const SaveOutcome own = SaveFile(mine.string(), "mine, new");
  const std::string seen = ReadBytes(again.string());
  fs::remove(mine);
  fs::remove(again);
  EXPECT_TRUE(own.written) << own.problem;
  EXPECT_EQ(seen, "mine, new");
}

// The user's own folder link there is followed, for a save and for making folders.
TEST_F(PlantedLinks, TheUsersOwnFolderLinkIsFollowed) {
  const fs::path mine = sticky_ / ("mine-dir-" + std::to_string(::getpid()));
  fs::create_directory(dir_.Path() / "my-dir");
  ASSERT_EQ(::symlink((dir_.Path() / "my-dir").c_str(), mine.c_str()), 0);
  const SaveOutcome saved = SaveFile((mine / "pic.ans").string(), "mine");
  const std::string made = MakeFolders((mine / "out/deeper").string());
  fs::remove(mine);
  EXPECT_TRUE(saved.written) << saved.problem;
  EXPECT_EQ(ReadBytes((dir_.Path() / "my-dir/pic.ans").string()), "mine");
  EXPECT_EQ(made, "");
  EXPECT_TRUE(fs::is_directory(dir_.Path() / "my-dir/out/deeper"));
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

  // A folder link and ".." after it, as the system reads them: ".." leaves what the link
  // points at.
  fs::create_directories("deep/er");
  fs::create_symlink("deep/er", "short");
  EXPECT_TRUE(SaveFile("short/../up.ans", "up").written);
  EXPECT_EQ(ReadBytes("deep/up.ans"), "up");
  EXPECT_EQ(MakeFolders("short/made/too"), "");
  EXPECT_TRUE(fs::is_directory("deep/er/made/too"));
  WriteBytes("plain", "x");
  EXPECT_EQ(MakeFolders("plain/sub"), std::strerror(ENOTDIR));
  EXPECT_EQ(MakeFolders("plain"), std::strerror(ENOTDIR));
}

}  // namespace
}  // namespace mosaikon
