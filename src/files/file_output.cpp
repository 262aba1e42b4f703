#include "files/file_output.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>

namespace mosaikon {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
  return std::strerror(error);
}

struct Followed {
  std::string target;
  std::string problem;  // why the links were not followed
};

// Whether a folder is a sticky one that everyone may write to (the system's temporary
// folder), where anyone may plant a name for another user's save to go through.
bool Shared(const struct stat& dir) {
  return (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
}

bool SharedFolder(const std::string& folder) {
  struct stat dir {};
  return ::stat(folder.c_str(), &dir) == 0 && Shared(dir);
}

// Whether a link may be followed out of folder, as the system follows links in a shared
// folder: only the user's own or the folder owner's.
bool MayFollow(const struct stat& link, const std::string& folder) {
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0) return false;
  return !Shared(dir) || link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}

// The file a name finally refers to, each part of the path looked at in turn, so that
// saving through a link replaces what it points at rather than the link, and a link planted
// by another user in a shared folder is refused wherever in the path it is (the system
// checks only the last part). With makeFolders, parts that are missing are made as folders,
// never through a link planted meanwhile.
Followed FollowLinks(const std::string& name, bool makeFolders) {
  std::deque<std::string> parts;
  const auto split = [&parts](const std::string& path) {
    std::deque<std::string> found;
    for (size_t at = 0; at <= path.size();) {
      size_t slash = path.find('/', at);
      if (slash == std::string::npos) slash = path.size();
      if (slash > at) found.push_back(path.substr(at, slash - at));
      at = slash + 1;
    }
    parts.insert(parts.begin(), found.begin(), found.end());
  };
  std::string at = name.starts_with('/') ? "/" : ".";
  split(name);
  int hops = 0;
  int races = 0;
  while (!parts.empty()) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      // at holds no link, so its parent is the one written.
      if (at == "/") continue;
      const size_t slash = at.rfind('/');
      if (at == "." || at.ends_with("/..") || at == "..") {
        at += "/..";
      } else {
        at = slash == 0 ? "/" : slash == std::string::npos ? "." : at.substr(0, slash);
      }
      continue;
    }
    const std::string next = at == "/" ? "/" + part : at == "." ? part : at + "/" + part;
    struct stat st {};
    if (::lstat(next.c_str(), &st) != 0) {
      if (errno == ENOENT && makeFolders) {
        // Looked at again once made: it may be a link planted meanwhile. A name that comes
        // and goes for good is given up on.
        if (::mkdir(next.c_str(), 0777) != 0 && (errno != EEXIST || ++races > 40)) {
          return {"", Reason(errno)};
        }
        parts.push_front(part);
        continue;
      }
      // The rest is named as it is: the system says what is missing when it is opened.
      at = next;
      for (const std::string& rest : parts) at += "/" + rest;
      return {at, ""};
    }
    if (!S_ISLNK(st.st_mode)) {
      at = next;
      continue;
    }
    if (!MayFollow(st, at)) return {"", "a link owned by another user"};
    if (++hops > 40) return {"", Reason(ELOOP)};
    std::error_code ec;
    const std::string points = fs::read_symlink(next, ec).string();
    if (ec) return {"", ec.message()};
    if (points.starts_with('/')) at = "/";
    split(points);
  }
  return {at, ""};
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

// Writes each piece after the one before, from the start of the file, until a write fails.
class FileSink : public ByteSink {
 public:
  FileSink(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
  bool Put(std::string_view piece) override {
    while (error_ == 0 && !piece.empty()) {
      const ssize_t n = calls_.WriteAt(fd_, piece.data(), piece.size(), at_);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error_ = errno;
      } else if (n == 0) {
        error_ = ENOSPC;
      } else {
        piece.remove_prefix(static_cast<size_t>(n));
        at_ += n;
      }
    }
    return error_ == 0;
  }
  int Error() const { return error_; }
  uint64_t Written() const { return static_cast<uint64_t>(at_); }

 private:
  FileCalls& calls_;
  int fd_;
  off_t at_ = 0;
  int error_ = 0;
};

// Takes the pieces and keeps nothing.
class NoSink : public ByteSink {
 public:
  bool Put(std::string_view) override { return true; }
};

// Writes all that source makes from the start of the file, its count into size; 0, or the
// error number.
int WriteAll(FileCalls& calls, int fd, const ByteSource& source, uint64_t& size) {
  FileSink sink(calls, fd);
  const bool whole = source(sink);
  size = sink.Written();
  if (sink.Error() != 0) return sink.Error();
  return whole ? 0 : EIO;
}

int WriteAll(FileCalls& calls, int fd, std::string_view bytes) {
  FileSink sink(calls, fd);
  sink.Put(bytes);
  return sink.Error();
}

// The whole file into out; 0, or the error number.
int ReadAll(FileCalls& calls, int fd, std::string& out) {
  out.clear();
  char block[16 * 1024];
  for (;;) {
    const ssize_t n = calls.ReadAt(fd, block, sizeof block, static_cast<off_t>(out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    out.append(block, static_cast<size_t>(n));
  }
}

// A file made new beside target, never through a name that is taken, and readable by the
// user alone until it is given its mode.
struct NewFile {
  int fd = -1;
  std::string path;
  int error = 0;
};

constexpr size_t kRandomLetters = 6;

// target's folder and name with ".~" and random letters after it, the name cut short
// (between characters) so that the whole always fits in a folder entry: a name no one can
// take in advance.
std::string TempName(const std::string& target) {
  const size_t slash = target.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string_view name = std::string_view(target).substr(start);
  constexpr size_t kRoom = NAME_MAX - 2 - kRandomLetters;
  if (name.size() > kRoom) {
    size_t cut = kRoom;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name = name.substr(0, cut);
  }
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[kRandomLetters] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // Without the system's randomness the time still makes it hard to guess.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (size_t i = 0; i < kRandomLetters; ++i) {
      random[i] =
          static_cast<unsigned char>(now >> (8 * i)) ^ static_cast<unsigned char>(::getpid());
    }
  }
  std::string path = target.substr(0, start);
  path.append(name).append(".~");
  for (unsigned char r : random) path.push_back(kLetters[r % (sizeof kLetters - 1)]);
  return path;
}

NewFile CreateBeside(const std::string& target, FileCalls& calls) {
  NewFile file;
  for (int attempt = 0; attempt < 100; ++attempt) {
    file.path = TempName(target);
    file.fd =
        calls.Open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file.fd >= 0) return file;
    if (errno != EEXIST) {
      file.error = errno;
      return file;
    }
  }
  file.error = EEXIST;
  return file;
}

// The mode a new file takes where no old one gives it: 0666 less the umask. The umask is
// read from the system's account of the process where there is one, so that it is not
// changed, even for a moment, to be read.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
    }
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes what source makes into the new file (its count into size), puts it on disk and
// closes it; a file that did not take it all is removed. 0, or the error number.
int FillAndClose(NewFile& file, const ByteSource& source, FileCalls& calls, uint64_t& size) {
  int error = WriteAll(calls, file.fd, source, size);
  if (error == 0 && calls.Sync(file.fd) != 0) error = errno;
  if (calls.Close(file.fd) != 0 && error == 0) error = errno;
  file.fd = -1;
  if (error != 0) ::unlink(file.path.c_str());
  return error;
}

// Puts old back into target, if that is still the file that was there; whether it now
// holds exactly old.
bool PutBack(const std::string& target, const struct stat& was, const std::string& old,
             FileCalls& calls) {
  const int fd = calls.Open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat now {};
  bool back = ::fstat(fd, &now) == 0 && now.st_dev == was.st_dev && now.st_ino == was.st_ino &&
              WriteAll(calls, fd, old) == 0 &&
              calls.Truncate(fd, static_cast<off_t>(old.size())) == 0 && calls.Sync(fd) == 0;
  if (calls.Close(fd) != 0) back = false;
  return back;
}

// For a file with more than one name, which a rename would split from its other names.
// Nothing is overwritten before the new picture is safe in a file beside it and the old
// bytes are read; a failure after that puts the old bytes back.
SaveOutcome RewriteInPlace(const std::string& target, const ByteSource& source, FileCalls& calls) {
  // Without waiting, in case something else was put under the name since it was looked at.
  const int fd =
      calls.Open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) return {false, Reason(errno)};
  struct stat was {};
  if (::fstat(fd, &was) != 0 || !S_ISREG(was.st_mode)) {
    calls.Close(fd);
    return {false, "not a plain file"};
  }
  std::string old;
  int error = ReadAll(calls, fd, old);
  NewFile copy;
  // How long the new picture is: the file is made that long.
  uint64_t size = 0;
  if (error == 0) {
    copy = CreateBeside(target, calls);
    if (copy.fd >= 0) {
      error = FillAndClose(copy, source, calls, size);
    } else if (copy.error == EACCES || copy.error == EPERM) {
      // A folder that takes no new file still lets its files be written: only the old
      // bytes are kept then.
      copy.path.clear();
      NoSink none;
      CountingSink counted(none);
      source(counted);
      size = counted.Count();
    } else {
      error = copy.error;
    }
  }
  if (error != 0) {
    calls.Close(fd);
    return {false, Reason(error)};
  }

  // The space is reserved first, so that a full disk mostly stops the save here, before
  // an old byte is overwritten (though a reservation past the end lengthens the file).
  bool touched = size > old.size();
  error = calls.Reserve(fd, static_cast<off_t>(size));
  if (error == EOPNOTSUPP || error == EINVAL) error = 0;  // the file system cannot reserve
  if (error == 0) {
    touched = true;
    uint64_t written = 0;
    error = WriteAll(calls, fd, source, written);
    // Made again, the bytes are the same ones.
    if (error == 0 && written != size) error = EIO;
  }
  if (error == 0 && calls.Truncate(fd, static_cast<off_t>(size)) != 0) error = errno;
  if (error == 0 && calls.Sync(fd) != 0) error = errno;
  if (calls.Close(fd) != 0 && error == 0) error = errno;
  const bool back = error != 0 && (!touched || PutBack(target, was, old, calls));
  if (!copy.path.empty() && (error == 0 || back)) ::unlink(copy.path.c_str());
  if (error == 0) return {true, ""};
  if (back) return {false, Reason(error) + "; the old file is as it was"};
  if (copy.path.empty()) return {false, Reason(error) + "; the old file is damaged"};
  return {false, Reason(error) + "; the old file is damaged, the new picture is in " + copy.path};
}

}  // namespace

int FileCalls::Open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
ssize_t FileCalls::ReadAt(int fd, void* data, size_t size, off_t at) {
  return ::pread(fd, data, size, at);
}
ssize_t FileCalls::WriteAt(int fd, const void* data, size_t size, off_t at) {
  return ::pwrite(fd, data, size, at);
}
int FileCalls::Reserve(int fd, off_t size) {
  return ::posix_fallocate(fd, 0, size);
}
int FileCalls::Truncate(int fd, off_t size) {
  return ::ftruncate(fd, size);
}
int FileCalls::Sync(int fd) {
  return ::fsync(fd);
}
int FileCalls::Close(int fd) {
  return ::close(fd);
}
int FileCalls::Rename(const char* from, const char* to) {
  return std::rename(from, to);
}

FileCalls& SystemFileCalls() {
  static FileCalls system;  // holds nothing: the same calls for every caller
  return system;
}

std::string BytesOf(const ByteSource& source) {
  StringSink sink;
  source(sink);
  return std::move(sink.bytes);
}

SaveOutcome SaveFile(const std::string& name, std::string_view bytes, FileCalls& calls) {
  return SaveFile(
      name, [bytes](ByteSink& sink) { return sink.Put(bytes); }, calls);
}

SaveOutcome SaveFile(const std::string& name, const ByteSource& source, FileCalls& calls) {
  if (name.empty() || name.find('\0') != std::string::npos) return {false, "no such name"};
  const Followed followed = FollowLinks(name, false);
  if (!followed.problem.empty()) return {false, followed.problem};
  const std::string& target = followed.target;

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return {false, "not a plain file"};
  if (exists && ::access(target.c_str(), W_OK) != 0) return {false, Reason(errno)};
  if (exists && existing.st_nlink > 1) {
    // Rewritten in place, it would write through a name another user may have planted in a
    // shared folder for another user's file.
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    if (existing.st_uid != ::geteuid() && SharedFolder(folder)) {
      return {false, "a file with other names, owned by another user"};
    }
    return RewriteInPlace(target, source, calls);
  }

  NewFile temp = CreateBeside(target, calls);
  if (temp.fd < 0) return {false, Reason(temp.error)};
  // Widened only now that it is ours: made 0600, no one else could open it in between.
  std::string kept;
  if (exists) {
    kept = KeepOwnerAndMode(temp.fd, existing);
  } else if (::fchmod(temp.fd, NewFileMode()) != 0) {
    kept = "the file's mode could not be set";
  }
  uint64_t size = 0;
  int error = FillAndClose(temp, source, calls, size);
  if (error == 0 && calls.Rename(temp.path.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(temp.path.c_str());
  }
  if (error != 0) return {false, Reason(error)};
  return {true, kept};
}

std::string MakeFolders(const std::string& path) {
  if (path.empty()) return {};
  const Followed followed = FollowLinks(path, true);
  if (!followed.problem.empty()) return followed.problem;
  struct stat st {};
  if (::stat(followed.target.c_str(), &st) != 0) return Reason(errno);
  return S_ISDIR(st.st_mode) ? std::string() : Reason(ENOTDIR);
}

std::string TextMode(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  AppendTextMode(text, out);
  return out;
}

void AppendTextMode(std::string_view text, std::string& out) {
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
}

}  // namespace mosaikon
