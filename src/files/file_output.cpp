#include "files/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace mosaikon {

namespace {

namespace fs = std::filesystem;

// The file a name finally refers to, so that saving through a link replaces what it
// points at rather than the link.
fs::path FollowLinks(const fs::path& name) {
  fs::path target = name;
  std::error_code ec;
  for (int depth = 0; depth < 16 && fs::is_symlink(target, ec); ++depth) {
    fs::path link = fs::read_symlink(target, ec);
    if (ec) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

std::string Reason(int error) {
  return std::strerror(error);
}

// Gives the new file what the old one had; says what could not be kept.
std::string KeepOwnerAndMode(int fd, const struct stat& old) {
  std::string problem;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Without the right to give files away, the group alone may still be kept.
    const bool groupKept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    if (old.st_uid != ::geteuid()) {
      problem = "the file's owner could not be kept";
    } else if (!groupKept) {
      problem = "the file's group could not be kept";
    }
  }
  if (::fchmod(fd, old.st_mode & 07777) != 0 && problem.empty()) {
    problem = "the file's mode could not be kept";
  }
  return problem;
}

bool WriteAll(int fd, std::string_view bytes);

// For a file with more than one name: the space is reserved first, so that a full disk
// stops the save before any old byte is overwritten.
SaveOutcome RewriteInPlace(const std::string& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {false, Reason(errno)};
  int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
  if (error == EOPNOTSUPP || error == EINVAL) error = 0;  // the file system cannot reserve
  if (error == 0 && !WriteAll(fd, bytes)) error = errno;
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return {false, Reason(error)};
  return {true, ""};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

SaveOutcome SaveFile(const std::string& name, std::string_view bytes) {
  if (name.empty() || name.find('\0') != std::string::npos) return {false, "no such name"};
  const std::string target = FollowLinks(name).string();

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return {false, "not a plain file"};
  if (exists && ::access(target.c_str(), W_OK) != 0) return {false, Reason(errno)};
  if (exists && existing.st_nlink > 1) return RewriteInPlace(target, bytes);

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target + ".~" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return {false, Reason(errno)};
  }
  if (fd < 0) return {false, Reason(EEXIST)};
  std::string kept;
  if (exists) kept = KeepOwnerAndMode(fd, existing);

  int error = WriteAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return {false, Reason(error)};
  }
  return {true, kept};
}

std::string TextMode(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace mosaikon
