#pragma once
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mosaikon {

// Where a load reads its bytes from. Bytes come in blocks; a reader takes them one at a
// time or walks the block it has.
class ByteStream {
 public:
  virtual ~ByteStream() = default;

  // The next byte 0-255, or -1 at the end (a read error counts as the end).
  int ReadStreamByte() {
    if (next_ == end_ && !Refill()) return -1;
    return *next_++;
  }
  // The bytes read ahead and not taken yet; empty when the next block is still to be read.
  std::span<const uint8_t> Buffered() const { return {next_, end_}; }
  void Skip(size_t count) { next_ += count; }
  // Reads the next block; false at the end.
  bool Refill() {
    next_ = end_ = nullptr;
    return NextBlock(next_, end_) && next_ != end_;
  }

 protected:
  // Points [begin, end) at the next bytes; false when there are none.
  virtual bool NextBlock(const uint8_t*& begin, const uint8_t*& end) = 0;
  void DropBuffered() { next_ = end_ = nullptr; }

 private:
  const uint8_t* next_ = nullptr;
  const uint8_t* end_ = nullptr;
};

// A stream over bytes held in memory: one block.
class StringByteStream : public ByteStream {
 public:
  explicit StringByteStream(std::string bytes) : bytes_(std::move(bytes)) {}

 protected:
  bool NextBlock(const uint8_t*& begin, const uint8_t*& end) override {
    if (given_) return false;
    given_ = true;
    begin = reinterpret_cast<const uint8_t*>(bytes_.data());
    end = begin + bytes_.size();
    return true;
  }

 private:
  std::string bytes_;
  bool given_ = false;
};

// A file opened for binary reading, read in blocks. Only plain files open (see
// OpenPlainFile): a directory, a FIFO or a device would leave a load cleared, blocked or
// endless.
class FileByteStream : public ByteStream {
 public:
  FileByteStream() = default;
  FileByteStream(const FileByteStream&) = delete;
  FileByteStream& operator=(const FileByteStream&) = delete;
  ~FileByteStream() override { Close(); }

  bool Open(const std::string& name);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Why the last Open failed, in words for the user.
  const std::string& Problem() const { return problem_; }
  // The length when opened.
  long long Length() const { return length_; }
  // Up to size bytes into out; the count read.
  size_t ReadBlock(void* out, size_t size);
  // Ends the stream at the next block once stop is set (a signal asks the program to end),
  // so that a long load is cut short; nullptr reads to the end.
  void StopWhen(const std::atomic<bool>* stop) { stop_ = stop; }

 protected:
  bool NextBlock(const uint8_t*& begin, const uint8_t*& end) override;

 private:
  // Reads what the file gives, up to size; 0 at its end or on an error.
  size_t ReadSome(uint8_t* out, size_t size);

  int fd_ = -1;
  long long length_ = 0;
  std::string problem_;
  const std::atomic<bool>* stop_ = nullptr;
  std::vector<uint8_t> block_;
};

}  // namespace mosaikon
