#include "files/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mosaikon {

namespace {

// Large enough that a picture of the usual size is one read.
constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

bool FileByteStream::Open(const std::string& name) {
  Close();
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  // Non-blocking only for the open itself, so that a FIFO cannot stall it.
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  length_ = static_cast<long long>(st.st_size);
  return true;
}

void FileByteStream::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  length_ = 0;
  DropBuffered();
}

size_t FileByteStream::ReadSome(uint8_t* out, size_t size) {
  if (fd_ < 0) return 0;
  for (;;) {
    const ssize_t n = ::read(fd_, out, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) return 0;
  }
}

bool FileByteStream::NextBlock(const uint8_t*& begin, const uint8_t*& end) {
  if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) return false;
  if (block_.empty()) block_.resize(kBlockBytes);
  const size_t n = ReadSome(block_.data(), block_.size());
  begin = block_.data();
  end = begin + n;
  return n > 0;
}

size_t FileByteStream::ReadBlock(void* out, size_t size) {
  auto* to = static_cast<uint8_t*>(out);
  const std::span<const uint8_t> ahead = Buffered();
  size_t done = std::min(size, ahead.size());
  if (done > 0) {
    std::memcpy(to, ahead.data(), done);
    Skip(done);
  }
  while (done < size) {
    const size_t n = ReadSome(to + done, size - done);
    if (n == 0) break;
    done += n;
  }
  return done;
}

}  // namespace mosaikon
