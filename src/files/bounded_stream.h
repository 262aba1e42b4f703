#pragma once
#include <algorithm>
#include <cstdint>

#include "files/byte_stream.h"
#include "files/control_codes.h"

namespace mosaikon {

// The first bytes of another stream: a picture without the record behind it. It may also
// end at the first end-of-file byte (1Ah), as text files did on DOS.
class BoundedByteStream : public ByteStream {
 public:
  BoundedByteStream(ByteStream& inner, uint64_t bytes, bool endOfFileByteEnds = false)
      : inner_(inner), left_(bytes), endOfFileByteEnds_(endOfFileByteEnds) {}

 protected:
  // The inner stream's block, cut at the bound and at an end-of-file byte.
  bool NextBlock(const uint8_t*& begin, const uint8_t*& end) override {
    if (left_ == 0) return false;
    if (inner_.Buffered().empty() && !inner_.Refill()) return false;
    const auto block = inner_.Buffered();
    size_t size = static_cast<size_t>(std::min<uint64_t>(block.size(), left_));
    if (endOfFileByteEnds_) {
      const auto* stop = std::find(block.data(), block.data() + size, kEndOfFile);
      if (stop != block.data() + size) {
        size = static_cast<size_t>(stop - block.data());
        left_ = size;  // nothing after this block
      }
    }
    begin = block.data();
    end = begin + size;
    inner_.Skip(size);
    left_ -= size;
    return size > 0;
  }

 private:
  ByteStream& inner_;
  uint64_t left_;
  bool endOfFileByteEnds_;
};

}  // namespace mosaikon
