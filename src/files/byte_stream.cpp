#include "files/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mosaikon {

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
  file_ = ::fdopen(fd, "rb");
  if (file_ == nullptr) {
    ::close(fd);
    return false;
  }
  length_ = static_cast<long long>(st.st_size);
  return true;
}

void FileByteStream::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  length_ = 0;
}

size_t FileByteStream::ReadBlock(void* out, size_t size) {
  return file_ != nullptr ? std::fread(out, 1, size, file_) : 0;
}

int FileByteStream::ReadStreamByte() {
  if (file_ == nullptr) return -1;
  int c = std::getc(file_);
  return c == EOF ? -1 : c;
}

}  // namespace mosaikon
