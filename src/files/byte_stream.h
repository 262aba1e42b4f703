#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace mosaikon {

// Where a load reads its bytes from, one at a time.
class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // The next byte 0-255, or -1 at the end (a read error counts as the end).
  virtual int ReadStreamByte() = 0;
};

// A stream over bytes held in memory.
class StringByteStream : public ByteStream {
 public:
  explicit StringByteStream(std::string bytes) : bytes_(std::move(bytes)) {}
  int ReadStreamByte() override {
    if (pos_ >= bytes_.size()) return -1;
    return static_cast<uint8_t>(bytes_[pos_++]);
  }

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

// A file opened for binary reading, read through the C library's buffer. Only regular
// files open: a directory, a pipe or a device would leave a load cleared, blocked or
// endless.
class FileByteStream : public ByteStream {
 public:
  FileByteStream() = default;
  FileByteStream(const FileByteStream&) = delete;
  FileByteStream& operator=(const FileByteStream&) = delete;
  ~FileByteStream() override { Close(); }

  bool Open(const std::string& name);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // The length when opened.
  long long Length() const { return length_; }
  // Up to size bytes into out; the count read.
  size_t ReadBlock(void* out, size_t size);
  int ReadStreamByte() override;

 private:
  std::FILE* file_ = nullptr;
  long long length_ = 0;
};

}  // namespace mosaikon
