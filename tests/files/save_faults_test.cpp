// A save made to fail at each of its system calls in turn, as a dying disk would fail it:
// whatever the step, the file holds the old picture or the new one, never a mixture, and
// nothing is left beside it but what the report names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/file_output.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Fails the call numbered failAt (from 0) with EIO, and with lasting every call after it
// too. A failing write puts half its bytes down first; a failing close still closes.
class FaultyCalls : public FileCalls {
 public:
  FaultyCalls(int failAt, bool lasting) : failAt_(failAt), lasting_(lasting) {}

  int Open(const char* path, int flags, mode_t mode) override {
    if (Fails("open")) return Error();
    return FileCalls::Open(path, flags, mode);
  }
  ssize_t ReadAt(int fd, void* data, size_t size, off_t at) override {
    if (Fails("read")) return Error();
    return FileCalls::ReadAt(fd, data, size, at);
  }
  ssize_t WriteAt(int fd, const void* data, size_t size, off_t at) override {
    if (Fails("write")) {
      if (size > 1) FileCalls::WriteAt(fd, data, size / 2, at);
      return Error();
    }
    return FileCalls::WriteAt(fd, data, size, at);
  }
  int Reserve(int fd, off_t size) override {
    if (Fails("reserve")) return EIO;
    return FileCalls::Reserve(fd, size);
  }
  int Truncate(int fd, off_t size) override {
    if (Fails("truncate")) return Error();
    return FileCalls::Truncate(fd, size);
  }
  int Sync(int fd) override {
    if (Fails("sync")) return Error();
    return FileCalls::Sync(fd);
  }
  int Close(int fd) override {
    if (Fails("close")) {
      FileCalls::Close(fd);
      return Error();
    }
    return FileCalls::Close(fd);
  }
  int Rename(const char* from, const char* to) override {
    if (Fails("rename")) return Error();
    return FileCalls::Rename(from, to);
  }

  // The call that failed first, or empty when none did.
  const std::string& Failed() const { return failed_; }

 private:
  bool Fails(const char* call) {
    const int n = count_++;
    const bool fails = n == failAt_ || (lasting_ && n > failAt_);
    if (fails && failed_.empty()) failed_ = call + std::string(" #") + std::to_string(n);
    return fails;
  }
  static int Error() {
    errno = EIO;
    return -1;
  }

  int failAt_;
  bool lasting_;
  int count_ = 0;
  std::string failed_;
};

std::string Bytes(size_t size, char seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i % 37);
  return bytes;
}

struct Case {
  const char* what;
  bool twoNames;  // a second name: the file is rewritten in place
  size_t oldSize, newSize;
};
const Case kCases[] = {
    {"one name", false, 5000, 2000},
    {"two names, shorter", true, 5000, 2000},
    {"two names, longer", true, 2000, 5000},
};

// The bytes made a piece of at most 700 at a time, as the writers make a large picture's.
ByteSource InPieces(const std::string& bytes) {
  return [&bytes](ByteSink& sink) {
    for (size_t at = 0; at < bytes.size(); at += 700) {
      if (!sink.Put(std::string_view(bytes).substr(at, 700))) return false;
    }
    return true;
  };
}

TEST(SaveFaults, EachCallFailingLeavesTheOldFileWholeAndNothingBeside) {
  for (const bool pieces : {false, true})
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.what) + (pieces ? ", in pieces" : ""));
      const std::string old = Bytes(c.oldSize, 'a');
      const std::string next = Bytes(c.newSize, 'A');
      std::set<std::string> failedCalls;
      for (int failAt = 0;; ++failAt) {
        ScratchDir dir;
        WriteBytes("a.ans", old);
        std::set<std::string> names{"a.ans"};
        if (c.twoNames) {
          fs::create_hard_link("a.ans", "b.ans");
          names.insert("b.ans");
        }
        FaultyCalls calls(failAt, false);
        const SaveOutcome saved =
            pieces ? SaveFile("a.ans", InPieces(next), calls) : SaveFile("a.ans", next, calls);
        SCOPED_TRACE(calls.Failed());
        EXPECT_EQ(dir.Names(), names);
        if (calls.Failed().empty()) {  // past the last call: the save is whole
          EXPECT_TRUE(saved.written) << saved.problem;
          for (const std::string& name : names) EXPECT_EQ(ReadBytes(name), next);
          break;
        }
        failedCalls.insert(calls.Failed().substr(0, calls.Failed().find(' ')));
        EXPECT_FALSE(saved.written);
        EXPECT_EQ(saved.problem.rfind(std::strerror(EIO), 0), 0u) << saved.problem;
        for (const std::string& name : names) EXPECT_EQ(ReadBytes(name), old) << name;
        if (c.twoNames) {
          EXPECT_EQ(fs::hard_link_count("a.ans"), 2u);
        }
      }
      const std::set<std::string> steps =
          c.twoNames ? std::set<std::string>{"open",  "read",    "write",   "sync",
                                             "close", "reserve", "truncate"}
                     : std::set<std::string>{"open", "write", "sync", "close", "rename"};
      EXPECT_EQ(failedCalls, steps);
    }
}

// When the disk fails for good half way through, the old bytes may not go back: then the
// report says so and names the file that holds the new picture, which is whole.
TEST(SaveFaults, AnOldFileThatCannotBePutBackIsReportedWithTheNewPictureBeside) {
  const std::string old = Bytes(5000, 'a');
  const std::string next = Bytes(2000, 'A');
  int damaged = 0;
  for (int failAt = 0;; ++failAt) {
    ScratchDir dir;
    WriteBytes("a.ans", old);
    fs::create_hard_link("a.ans", "b.ans");
    FaultyCalls calls(failAt, true);
    const SaveOutcome saved = SaveFile("a.ans", next, calls);
    SCOPED_TRACE(calls.Failed());
    if (calls.Failed().empty()) break;
    EXPECT_FALSE(saved.written);
    if (ReadBytes("b.ans") == old) {
      EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.ans", "b.ans"}));
      EXPECT_EQ(saved.problem.find("damaged"), std::string::npos) << saved.problem;
      continue;
    }
    ++damaged;
    const std::string said = "; the old file is damaged, the new picture is in ";
    const size_t at = saved.problem.find(said);
    ASSERT_NE(at, std::string::npos) << saved.problem;
    const std::string copy = saved.problem.substr(at + said.size());
    EXPECT_EQ(copy.rfind("a.ans.~", 0), 0u) << copy;
    EXPECT_EQ(ReadBytes(copy), next);
  }
  EXPECT_GT(damaged, 0) << "no failure reached the old file";
}

// A folder that takes no new file: the file is still rewritten in place, the old bytes
// kept in memory alone.
TEST(SaveFaults, FileWithTwoNamesInAFolderThatTakesNoNewFile) {
  ScratchDir dir;
  fs::create_directory("ro");
  WriteBytes("ro/a.ans", "old picture");
  fs::create_hard_link("ro/a.ans", "ro/b.ans");
  ::chmod("ro", 0555);
  const SaveOutcome saved = SaveFile("ro/a.ans", "new");
  EXPECT_TRUE(saved.written) << saved.problem;
  EXPECT_EQ(ReadBytes("ro/b.ans"), "new");
  EXPECT_EQ(fs::hard_link_count("ro/a.ans"), 2u);
  // Made in pieces, the bytes are made twice: once to know how long the file becomes.
  const std::string longer = Bytes(3000, 'A');
  const SaveOutcome again = SaveFile("ro/a.ans", InPieces(longer));
  EXPECT_TRUE(again.written) << again.problem;
  EXPECT_EQ(ReadBytes("ro/b.ans"), longer);
  ::chmod("ro", 0755);
  EXPECT_EQ(std::distance(fs::directory_iterator("ro"), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace mosaikon
