#pragma once
#include <cstdint>

#include "files/byte_stream.h"

namespace mosaikon {

// The first bytes of another stream: a picture without the record behind it.
class BoundedByteStream : public ByteStream {
 public:
  BoundedByteStream(ByteStream& inner, uint64_t bytes) : inner_(inner), left_(bytes) {}
  int ReadStreamByte() override {
    if (left_ == 0) return -1;
    --left_;
    return inner_.ReadStreamByte();
  }

 private:
  ByteStream& inner_;
  uint64_t left_;
};

}  // namespace mosaikon
