#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "cli/headless.h"
#include "files/file_output.h"
#include "files/screen_files.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Files may grow to 1000 bytes while one lives: a full disk as far as a save can tell.
class FullDisk {
 public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(SaveFileTest, FailuresGiveTheSystemsReason) {
  ScratchDir dir;
  WriteBytes("pic.bin", "good");
  SaveOutcome full;
  {
    FullDisk disk;
    full = SaveFile("pic.bin", std::string(4000, 'x'));
  }
  EXPECT_FALSE(full.written);
  EXPECT_EQ(full.problem, std::strerror(EFBIG));
  EXPECT_EQ(ReadBytes("pic.bin"), "good");

  const SaveOutcome missing = SaveFile("no/such/dir/pic.bin", "x");
  EXPECT_FALSE(missing.written);
  EXPECT_EQ(missing.problem, std::strerror(ENOENT));
}

// Every name of a file with several still sees the new picture; a failure leaves it whole.
TEST(SaveFileTest, FileWithTwoNamesIsRewrittenInPlace) {
  ScratchDir dir;
  WriteBytes("a.ans", "old picture");
  fs::create_hard_link("a.ans", "b.ans");
  const SaveOutcome saved = SaveFile("a.ans", "new");
  EXPECT_TRUE(saved.written);
  EXPECT_TRUE(saved.problem.empty());
  EXPECT_EQ(ReadBytes("b.ans"), "new");
  EXPECT_EQ(fs::hard_link_count("a.ans"), 2u);

  SaveOutcome full;
  {
    FullDisk disk;
    full = SaveFile("a.ans", std::string(4000, 'x'));
  }
  EXPECT_FALSE(full.written);
  EXPECT_FALSE(full.problem.empty());
  EXPECT_EQ(ReadBytes("b.ans"), "new");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.ans", "b.ans"}));
}

// Root saving over a user's file gives it back to that user, with its group and mode.
TEST(SaveFileTest, KeepsOwnerWhenSavingAsRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
  ScratchDir dir;
  WriteBytes("theirs.ans", "old");
  ASSERT_EQ(::chown("theirs.ans", 4321, 4322), 0);
  ASSERT_EQ(::chmod("theirs.ans", 0640), 0);
  const SaveOutcome saved = SaveFile("theirs.ans", "new");
  EXPECT_TRUE(saved.written);
  EXPECT_TRUE(saved.problem.empty());
  struct stat st {};
  ASSERT_EQ(::stat("theirs.ans", &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The report stays up until the next key: with none left to come, the input closes on it.
class SaveReportTest : public ::testing::Test {
 protected:
  std::string SaveAndLook(const std::string& keys) {
    h.keys.Push(key::AltS);
    h.Type(keys);
    return h.Text(25);
  }

  ScratchDir dir;
  Headless h;
};

TEST_F(SaveReportTest, FullDiskIsReportedInWhiteOnBlue) {
  WriteBytes("pic.bin", "old");
  std::string shown;
  {
    FullDisk disk;
    shown = SaveAndLook("pic.bin\rB");
  }
  EXPECT_EQ(shown.substr(0, 35), " NOT SAVED: pic.bin: File too large");
  EXPECT_EQ(h.Cell(25, 2).attr, 31);
  EXPECT_EQ(ReadBytes("pic.bin"), "old");

  // The next key takes the report away and acts as it always does.
  h.Type("x");
  EXPECT_EQ(h.Text(25, 2, 8), "( 1, 2)");
  EXPECT_EQ(h.Cell(1, 1).ch, 'x');
  const std::string after = SaveAndLook("pic.bin\rB");
  EXPECT_EQ(after.find("SAVED"), std::string::npos) << "a good save says nothing: " << after;
  EXPECT_NE(after.find("Set:1"), std::string::npos) << after;
  EXPECT_EQ(ReadBytes("pic.bin").size(), 4000u);
}

TEST_F(SaveReportTest, ReadOnlyDirectoryIsReported) {
  fs::create_directory("ro");
  ::chmod("ro", 0555);
  if (::access("ro", W_OK) == 0) GTEST_SKIP() << "running with rights to write anything";
  const std::string shown = SaveAndLook("ro/p.ans\rAn");
  EXPECT_EQ(shown.substr(0, 39), " NOT SAVED: ro/p.ans: Permission denied");
  EXPECT_TRUE(fs::is_empty("ro"));
}

}  // namespace
}  // namespace mosaikon
