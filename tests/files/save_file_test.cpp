#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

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

// Every file a save makes is the user's alone from the moment it exists, and only then given
// its mode: another user opening it in between would go on reading the new picture.
class CreatedModes : public FileCalls {
 public:
  int Open(const char* path, int flags, mode_t mode) override {
    const int fd = FileCalls::Open(path, flags, mode);
    struct stat st {};
    if ((flags & O_CREAT) != 0 && fd >= 0 && ::fstat(fd, &st) == 0)
      made.push_back(st.st_mode & 07777);
    return fd;
  }
  std::vector<mode_t> made;
};

TEST(SaveFileTest, TheNewFileIsTheUsersAloneUntilItIsWhole) {
  ScratchDir dir;
  const mode_t mask = ::umask(0);  // nothing narrows what the save asks for
  WriteBytes("old.ans", "old");
  ::chmod("old.ans", 0640);
  WriteBytes("linked.ans", "old");
  fs::create_hard_link("linked.ans", "other.ans");
  struct Case {
    const char* name;
    mode_t after;
  };
  for (const Case& c : {Case{"new.ans", 0666}, Case{"old.ans", 0640}, Case{"linked.ans", 0666}}) {
    SCOPED_TRACE(c.name);
    CreatedModes calls;
    const SaveOutcome saved = SaveFile(c.name, "new picture", calls);
    EXPECT_TRUE(saved.written) << saved.problem;
    ASSERT_FALSE(calls.made.empty());
    for (mode_t made : calls.made) EXPECT_EQ(made, 0600u);
    struct stat st {};
    ASSERT_EQ(::stat(c.name, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.after);
  }
  ::umask(mask);
  EXPECT_TRUE(SaveFile("masked.ans", "x").written);
  EXPECT_EQ(fs::status("masked.ans").permissions(), static_cast<fs::perms>(0666 & ~mask));
}

// The temporary name fits however long the name is, and none that others planted in advance
// stops the save.
TEST(SaveFileTest, LongNamesAndPlantedTemporaryNamesStillSave) {
  ScratchDir dir;
  std::string accented;
  while (accented.size() < 253) accented += "\xc3\xa9";  // 254 bytes of two-byte letters
  for (const std::string& name :
       {std::string(253, 'a'), std::string(254, 'b'), std::string(255, 'c'), accented + "d"}) {
    SCOPED_TRACE(name.size());
    const SaveOutcome saved = SaveFile(name, "long");
    EXPECT_TRUE(saved.written) << saved.problem;
    EXPECT_EQ(ReadBytes(name), "long");
    const SaveOutcome again = SaveFile(name, "again");
    EXPECT_TRUE(again.written) << again.problem;
    EXPECT_EQ(ReadBytes(name), "again");
  }
  EXPECT_EQ(dir.Names().size(), 4u);

  ScratchDir shared;
  for (int n = 0; n < 100; ++n) WriteBytes("pic.ans.~" + std::to_string(n), "planted");
  const SaveOutcome saved = SaveFile("pic.ans", "mine");
  EXPECT_TRUE(saved.written) << saved.problem;
  EXPECT_EQ(ReadBytes("pic.ans"), "mine");
  EXPECT_EQ(shared.Names().size(), 101u);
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
  // A good save says what it wrote until the next key.
  EXPECT_EQ(after.substr(0, 37), " Saved pic.bin: Binary, 4,000 bytes  ") << after;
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
