#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>

namespace mosaikon {

// The memory the window library and the commands draw their temporary buffers from. The
// buffers themselves are ordinary containers; this keeps the account, so that a test can
// give the program a small heap and see it run out.
class Heap {
 public:
  explicit Heap(size_t limit = std::numeric_limits<size_t>::max()) : limit_(limit) {}

  // Takes bytes from the heap; false when it cannot give them.
  bool Allocate(size_t bytes) {
    if (bytes > limit_ - used_) return false;
    used_ += bytes;
    return true;
  }
  void Free(size_t bytes) { used_ = bytes > used_ ? 0 : used_ - bytes; }
  void SetLimit(size_t limit) { limit_ = limit; }
  size_t Used() const { return used_; }
  size_t Available() const { return limit_ > used_ ? limit_ - used_ : 0; }

 private:
  size_t limit_;
  size_t used_ = 0;
};

}  // namespace mosaikon
