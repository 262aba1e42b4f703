#pragma once
#include <cstdint>

#include "files/byte_stream.h"

namespace mosaikon {

// The first bytes of another stream: a picture without the record behind it. It may also
// end at the first end-of-file byte (1Ah), as text files did on DOS.
class BoundedByteStream : public ByteStream {
 public:
  BoundedByteStream(ByteStream& inner, uint64_t bytes, bool endOfFileByteEnds = false)
      : inner_(inner), left_(bytes), endOfFileByteEnds_(endOfFileByteEnds) {}
  int ReadStreamByte() override {
    if (left_ == 0) return -1;
    --left_;
    const int c = inner_.ReadStreamByte();
    if (c == 0x1A && endOfFileByteEnds_) {
      left_ = 0;
      return -1;
    }
    return c;
  }

 private:
  ByteStream& inner_;
  uint64_t left_;
  bool endOfFileByteEnds_;
};

}  // namespace mosaikon
