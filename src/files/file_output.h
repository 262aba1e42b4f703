#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mosaikon {

// What putting a file in place came to.
struct SaveOutcome {
  bool written = false;
  // Why the file was not written (the system's reason), or what of the old file could not
  // be kept although it was.
  std::string problem;
};

// The system calls a save makes, so that a test can make any one of them fail (or stop
// half way) and look at what is left.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // Each as the system call of that name: -1 (or for Reserve the error number) with errno
  // set when it fails.
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t ReadAt(int fd, void* data, size_t size, off_t at);
  virtual ssize_t WriteAt(int fd, const void* data, size_t size, off_t at);
  virtual int Reserve(int fd, off_t size);  // posix_fallocate
  virtual int Truncate(int fd, off_t size);
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
};

// The calls as the system makes them.
FileCalls& SystemFileCalls();

// Where a file's bytes go as they are made, a piece at a time, so that a large file is
// never whole in memory.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False once the bytes are not wanted any more (a write failed): the maker stops then.
  virtual bool Put(std::string_view piece) = 0;
};

// What makes a file's bytes: it hands them to the sink in order, the same bytes each time
// it is asked (a save may ask twice); false when it stopped because the sink did.
using ByteSource = std::function<bool(ByteSink&)>;

// The pieces handed on to another sink, counted.
class CountingSink : public ByteSink {
 public:
  explicit CountingSink(ByteSink& to) : to_(to) {}
  bool Put(std::string_view piece) override {
    count_ += piece.size();
    return to_.Put(piece);
  }
  uint64_t Count() const { return count_; }

 private:
  ByteSink& to_;
  uint64_t count_ = 0;
};

// The pieces kept in one string.
class StringSink : public ByteSink {
 public:
  bool Put(std::string_view piece) override {
    bytes.append(piece);
    return true;
  }
  std::string bytes;
};

// The whole of what source makes, in memory.
std::string BytesOf(const ByteSource& source);

// Puts bytes in place of the file name in one step: they are written to a new file beside
// it (made 0600 under a random name that fits, its mode given once it is whole) and renamed
// over it only when all of them are on disk, so a failed save never leaves a half-written
// file where a good one was, and no one else can open the new one while it is being
// written. An existing file that may not be written is left alone; one that is there keeps
// its owner, group and mode where the system allows.
// One with more than one name is rewritten in place so that all its names keep seeing it:
// the new picture is first put in a file beside it, the old bytes are kept, and any failure
// puts them back before it is reported; the report says whether that worked.
// Links are followed, in every part of the name, as the system follows the last part's in
// a sticky folder that everyone may write to (such as the temporary folder): only a link of
// the user's own or of the folder's owner; one planted there by anyone else is refused.
// There, a file with more than one name that is not the user's own is refused too.
SaveOutcome SaveFile(const std::string& name, std::string_view bytes,
                     FileCalls& calls = SystemFileCalls());
// The same with the bytes source makes, written out as they come.
SaveOutcome SaveFile(const std::string& name, const ByteSource& source,
                     FileCalls& calls = SystemFileCalls());

// The same, saying only whether the file now holds exactly bytes.
inline bool ReplaceFile(const std::string& name, std::string_view bytes) {
  return SaveFile(name, bytes).written;
}

// Makes the folder path and any missing folders above it, following links by the rule of
// SaveFile and never through one planted meanwhile; why it could not, or empty.
std::string MakeFolders(const std::string& path);

// The text-mode form of text: every line feed written as CR LF.
std::string TextMode(std::string_view text);
// The same, appended to out.
void AppendTextMode(std::string_view text, std::string& out);

}  // namespace mosaikon
