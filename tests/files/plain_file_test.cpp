#include "files/plain_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/byte_stream.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ScratchDir;
using testing_support::WriteBytes;

// A socket bound to a name in the current directory, kept while the object lives.
class BoundSocket {
 public:
  explicit BoundSocket(const char* name) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~BoundSocket() { ::close(fd_); }
  bool Bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

// A FIFO with no writer would hold a plain open or read for ever; every one of these comes
// back at once with its reason, and only the plain file (or a link to one) opens.
TEST(OpenPlainFile, OnlyPlainFilesOpenTheRestSayWhatTheyAre) {
  ScratchDir dir;
  WriteBytes("pic.ans", "hello");
  std::filesystem::create_symlink("pic.ans", "link.ans");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  BoundSocket socket("socket");
  ASSERT_TRUE(socket.Bound());
  std::filesystem::create_directory("folder");
  const struct {
    const char* name;
    const char* problem;  // empty when it opens
  } cases[] = {
      {"pic.ans", ""},
      {"link.ans", ""},
      {"fifo", "a FIFO, not a picture"},
      {"socket", "a socket, not a picture"},
      {"folder", "a directory, not a picture"},
      {"/dev/null", "a device, not a picture"},
      {"missing.ans", std::strerror(ENOENT)},
      {"", std::strerror(ENOENT)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OpenedFile file = OpenPlainFile(c.name);
    EXPECT_EQ(file.problem, c.problem);
    EXPECT_EQ(file.fd >= 0, *c.problem == '\0');
    if (file.fd < 0) continue;
    EXPECT_EQ(file.length, 5);
    // Opened without waiting, then read as any file is.
    EXPECT_EQ(::fcntl(file.fd, F_GETFL) & O_NONBLOCK, 0);
    char bytes[8];
    EXPECT_EQ(::read(file.fd, bytes, sizeof bytes), 5);
    ::close(file.fd);
  }

  // The load's own stream says the same.
  FileByteStream stream;
  EXPECT_FALSE(stream.Open("fifo"));
  EXPECT_EQ(stream.Problem(), "a FIFO, not a picture");
}

}  // namespace
}  // namespace mosaikon
