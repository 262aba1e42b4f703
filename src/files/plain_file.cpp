/*
 * Opens a file in steps, each of which can end with a reason in problem: check the name, look at
 * its type, open it, then check the descriptor itself. The descriptor and length are filled in
 * only after the last step, so a failure leaves fd at -1.
 */
#include "files/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mosaikon {

namespace {

// Why a file of this type is not read.
std::string NotPlain(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory, not a picture";
  if (S_ISFIFO(mode)) return "a FIFO, not a picture";
  if (S_ISSOCK(mode)) return "a socket, not a picture";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a picture";
  return "not a plain file";
}

}  // namespace

OpenedFile OpenPlainFile(const std::string& name) {
  OpenedFile file;
  // c_str() would end at an embedded NUL and name a different file, so such a name is reported as
  // not existing.
  if (name.empty() || name.find('\0') != std::string::npos) {
    file.problem = std::strerror(ENOENT);
    return file;
  }
  struct stat st {};
  // stat follows links, so a link to a plain file is accepted.
  if (::stat(name.c_str(), &st) != 0) {
    file.problem = std::strerror(errno);
    return file;
  }
  if (!S_ISREG(st.st_mode)) {
    file.problem = NotPlain(st.st_mode);
    return file;
  }
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.problem = std::strerror(errno);
    return file;
  }
  // st is filled again from the descriptor, so the type and length used below belong to the file
  // actually opened. Once it is known to be plain, O_NONBLOCK is taken off again.
  if (::fstat(fd, &st) != 0) {
    file.problem = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    file.problem = NotPlain(st.st_mode);
  } else if (const int flags = ::fcntl(fd, F_GETFL);
             flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    file.problem = std::strerror(errno);
  }
  if (!file.problem.empty()) {
    ::close(fd);
    return file;
  }
  file.fd = fd;
  file.length = static_cast<long long>(st.st_size);
  return file;
}

}  // namespace mosaikon
