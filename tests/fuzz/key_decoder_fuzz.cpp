// Fuzz target for the key decoder: any bytes as terminal input, cut into reads at places
// and times the input itself chooses, in UTF-8 mode or not. Built with -DMOSAIKON_FUZZ=ON
// (clang).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mosaikon;
  static const KeyTable table = BuildKeyTable({});
  if (size == 0) return 0;
  KeyDecoder decoder(table, (data[0] & 1) != 0);
  KeyDecoder::Millis now{0};
  size_t i = 1;
  while (i < size) {
    // A control byte: how many bytes the next read takes, and how long before it comes.
    const size_t take = 1 + data[i] % 8;
    now += KeyDecoder::Millis{data[i] / 8};
    ++i;
    const size_t n = take < size - i ? take : size - i;
    decoder.Push(std::string_view(reinterpret_cast<const char*>(data + i), n), now);
    i += n;
    while (decoder.HasKey()) decoder.Take();
  }
  now += KeyDecoder::kEscWait * 2;
  decoder.Advance(now);
  while (decoder.HasKey()) decoder.Take();
  // Once the wait is over nothing is left half decoded.
  if (decoder.Deadline().has_value()) std::abort();
  return 0;
}
