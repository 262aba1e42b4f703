/*
 * Saves bytes under a new, time-stamped name in the first directory that takes them, and can put a
 * text note beside the result. Both paths create through CreateNew, which refuses a name already
 * in use, then write everything and sync it before reporting success. A directory that fails
 * leaves its reason in the outcome and the next one is tried; an empty list gives an empty
 * outcome.
 */
#include "files/rescue_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace mosaikon {

namespace {

constexpr int kNamesTried = 100;

// mosaikon-rescue-YYYYMMDD-HHMMSS[-n].bin (or another extension): sorted by when, and plainly
// not a picture's own name.
std::string RescueName(const std::tm& when, int n, std::string_view extension) {
  // Fifteen characters and the ending NUL fit easily. The first try has no suffix, n = 1 gives
  // "-2", and the last, n = 99, gives "-100".
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
  std::string name = std::string("mosaikon-rescue-") + stamp;
  if (n > 0) name += "-" + std::to_string(n + 1);
  return name + std::string(extension);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of nothing sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The file made, or -1 with errno set; only EEXIST means another name may do.
int CreateNew(const std::string& path) {
  // O_EXCL makes a link under that name count as taken, even a dangling one.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

RescueOutcome WriteRescueFile(const ScreenImage& image, const std::vector<std::string>& dirs) {
  return WriteRescueFile(
      std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), dirs);
}

RescueOutcome WriteRescueFile(std::string_view bytes, const std::vector<std::string>& dirs,
                              std::string_view extension) {
  RescueOutcome outcome;
  const std::time_t now = std::time(nullptr);
  std::tm when{};
  localtime_r(&now, &when);
  for (const std::string& dir : dirs) {
    if (dir.empty()) continue;
    const std::string prefix = dir.back() == '/' ? dir : dir + "/";
    for (int n = 0; n < kNamesTried; ++n) {
      const std::string path = prefix + RescueName(when, n, extension);
      const int fd = CreateNew(path);
      if (fd < 0) {
        outcome.problem = std::strerror(errno);
        if (errno == EEXIST) continue;
        break;  // this directory will not take it
      }
      struct stat made {};
      const bool fstatOk = ::fstat(fd, &made) == 0;
      const bool whole =
          WriteAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) &&
          ::fsync(fd) == 0;
      // Kept now because close may overwrite errno before the reason is put into words.
      const int writeErrno = errno;
      const bool closed = ::close(fd) == 0;
      if (whole && closed) {
        outcome.path = path;
        outcome.problem.clear();
        return outcome;
      }
      outcome.problem = std::strerror(whole ? errno : writeErrno);
      // A part picture is no rescue; only the file made here is taken away.
      struct stat now_there {};
      // Device and inode are compared so that a file put under the same name in the meantime is
      // left alone. If fstat failed there is nothing to compare with, and nothing is removed.
      if (fstatOk && ::lstat(path.c_str(), &now_there) == 0 && now_there.st_dev == made.st_dev &&
          now_there.st_ino == made.st_ino) {
        ::unlink(path.c_str());
      }
      break;
    }
  }
  return outcome;
}

std::string WriteRescueNote(const std::string& rescuePath, std::string_view text) {
  std::string path = rescuePath;
  // A name with another extension keeps it: "a.ans" gives "a.ans.txt".
  if (path.ends_with(".bin")) path.resize(path.size() - 4);
  path += ".txt";
  const int fd = CreateNew(path);
  if (fd < 0) return {};
  const bool whole =
      WriteAll(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size()) && ::fsync(fd) == 0;
  // Close comes first in the test so that the descriptor is released even after a failed write.
  if (::close(fd) != 0 || !whole) return {};
  return path;
}

}  // namespace mosaikon
