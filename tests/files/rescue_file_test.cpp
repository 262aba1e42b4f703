/*
 * Has a screen image written into one of several candidate directories and compares the file that
 * results, byte for byte, with what went in. The outcome carries either the path taken or a
 * problem text, so the tests look at the path first. Bare names such as "victim" and full paths
 * through the scratch directory must mean the same place for the checks to hold. The last test is
 * about a byte stream that another party can stop through a shared flag.
 */
#include "files/rescue_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "files/byte_stream.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

ScreenImage SomeImage() {
  ScreenImage image{};
  // The cast wraps modulo 256 (3, 10, 17, and at i = 37 the sum 262 becomes 6), so neighbouring
  // bytes differ and a shifted or cut write shows.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
  return image;
}

std::string AsBytes(const ScreenImage& image) {
  return {reinterpret_cast<const char*>(image.data()), image.size()};
}

TEST(RescueFile, WritesTheWholeImageToANewPrivateFile) {
  ScratchDir dir;
  const RescueOutcome out = WriteRescueFile(SomeImage(), {dir.Path().string()});
  ASSERT_FALSE(out.path.empty()) << out.problem;
  EXPECT_EQ(std::filesystem::path(out.path).parent_path(), dir.Path());
  EXPECT_EQ(ReadBytes(out.path), AsBytes(SomeImage()));
  struct stat st {};
  ASSERT_EQ(::stat(out.path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(RescueFile, NeverWritesOverAFileOrThroughALink) {
  ScratchDir dir;
  // Every name it would take first is held: one by a file, the rest by planted links.
  const RescueOutcome first = WriteRescueFile(SomeImage(), {dir.Path().string()});
  ASSERT_FALSE(first.path.empty());
  WriteBytes("victim", "keep me");
  const std::string firstName = std::filesystem::path(first.path).filename();
  // The last four characters are the ".bin" that the planted names put back after their number.
  const std::string stem = firstName.substr(0, firstName.size() - 4);
  for (int n = 2; n <= 5; ++n) {
    const std::string planted = stem + "-" + std::to_string(n) + ".bin";
    ASSERT_EQ(::symlink((dir.Path() / "victim").c_str(), planted.c_str()), 0);
  }
  WriteBytes(firstName, "older rescue");

  ScreenImage other = SomeImage();
  // The first byte was 3, so this image cannot be mistaken for the one saved before.
  other[0] = 'X';
  const RescueOutcome out = WriteRescueFile(other, {dir.Path().string()});
  ASSERT_FALSE(out.path.empty()) << out.problem;
  EXPECT_EQ(ReadBytes("victim"), "keep me");
  EXPECT_EQ(ReadBytes(firstName), "older rescue");
  EXPECT_EQ(ReadBytes(out.path), AsBytes(other));
  struct stat st {};
  // A plain stat would follow a link and report the regular file behind it.
  ASSERT_EQ(::lstat(out.path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // Within the same second the names differ only by the number: here the sixth.
  if (out.path.find(stem) != std::string::npos) {
    EXPECT_NE(out.path.find(stem + "-6.bin"), std::string::npos);
  }
}

TEST(RescueFile, GoesOnToTheNextDirectoryAndSaysWhyWhenNoneTakesIt) {
  ScratchDir dir;
  const std::string missing = (dir.Path() / "no-such-dir").string();
  std::filesystem::create_directory("home");
  const RescueOutcome out = WriteRescueFile(SomeImage(), {missing, (dir.Path() / "home").string()});
  ASSERT_FALSE(out.path.empty()) << out.problem;
  EXPECT_EQ(std::filesystem::path(out.path).parent_path(), dir.Path() / "home");
  EXPECT_EQ(ReadBytes(out.path), AsBytes(SomeImage()));

  // With a missing directory and an empty name there is nowhere left to go, so the path stays
  // empty and the reason is filled in.
  const RescueOutcome none = WriteRescueFile(SomeImage(), {missing, ""});
  EXPECT_TRUE(none.path.empty());
  EXPECT_FALSE(none.problem.empty());
}

TEST(FileByteStreamStop, EndsAtTheNextBlockOnceTheFlagIsSet) {
  ScratchDir dir;
  WriteBytes("big", std::string(300 * 1024, 'a'));
  std::atomic<bool> stop{false};
  FileByteStream stream;
  stream.StopWhen(&stop);
  ASSERT_TRUE(stream.Open("big"));
  ASSERT_TRUE(stream.Refill());
  const size_t first = stream.Buffered().size();
  EXPECT_GT(first, 0u);
  EXPECT_LT(first, 300u * 1024);
  // The buffered block must be used up first, or the next read could still be served from it
  // without meeting the flag.
  stream.Skip(first);
  stop = true;
  EXPECT_FALSE(stream.Refill());
  EXPECT_EQ(stream.ReadStreamByte(), -1);
}

}  // namespace
}  // namespace mosaikon
