#include "files/parked_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace mosaikon {

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Up to size bytes from the start of the file; the count read.
size_t ReadAll(int fd, uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, data + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace

ParkedPicture::ParkedPicture(ScreenImages& images, std::string file)
    : images_(images), file_(std::move(file)) {
  images_.BuildScreenImage(copy_);
  // The file's image takes heap memory as it always has; without it the copy is all.
  HeapLease lease(images_.Memory(), kScreenImageBytes);
  if (!lease) return;
  const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  if (!WriteAll(fd_, copy_.data(), copy_.size())) Discard();
}

ParkedPicture::~ParkedPicture() {
  try {
    Restore();
  } catch (...) {
    // The copy is already back on the screen; only the file is lost.
  }
  Discard();
}

void ParkedPicture::Restore() {
  if (done_) return;
  done_ = true;
  ScreenImage image = copy_;
  // Our own file, even if its name was taken away meanwhile; a short one only brings back
  // what it holds.
  if (fd_ >= 0) ReadAll(fd_, image.data(), image.size());
  images_.ShowScreenImage(image);
  Discard();
}

void ParkedPicture::Discard() {
  if (fd_ < 0) return;
  struct stat st {};
  if (::lstat(file_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) {
    ::unlink(file_.c_str());
  }
  ::close(fd_);
  fd_ = -1;
}

}  // namespace mosaikon
