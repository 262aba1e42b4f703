/*
 * Reads a plain file through a descriptor, either block by block for the ByteStream calls or
 * straight into a caller's buffer. Both ways share one file position.
 */
#include "files/byte_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "files/plain_file.h"

namespace mosaikon {

namespace {

// Large enough that a picture of the usual size is one read.
constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

bool FileByteStream::Open(const std::string& name) {
  // Drops what is left of an earlier file, so none of its bytes are read as the new one's.
  Close();
  OpenedFile file = OpenPlainFile(name);
  problem_ = std::move(file.problem);
  fd_ = file.fd;
  length_ = file.length;
  return fd_ >= 0;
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
    // A read interrupted by a signal is tried again; other errors look like the end.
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
  // Bytes read ahead come first, as the file position is already past them: with 100 buffered, a
  // request for 128 reads 28 more.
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
