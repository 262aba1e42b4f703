// Fuzz target for the SAUCE reader: any bytes split into picture and record, and a record
// that was read written back and read again the same. Built with -DMOSAIKON_FUZZ=ON (clang).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/sauce.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mosaikon;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const SauceSplit split = SplitSauce(bytes, bytes.size());
  if (split.pictureBytes > bytes.size()) std::abort();
  if (!split.record) {
    if (split.pictureBytes != bytes.size()) std::abort();
    return 0;
  }
  // Only a tail is needed: the split of the last bytes is the split of the whole.
  const size_t tail = std::min(bytes.size(), kSauceTailBytes);
  const SauceSplit fromTail =
      SplitSauce(std::string_view(bytes).substr(bytes.size() - tail), bytes.size());
  if (fromTail.pictureBytes != split.pictureBytes || fromTail.record != split.record) {
    std::abort();
  }
  const std::string picture = bytes.substr(0, split.pictureBytes);
  const std::string again = WithSauce(picture, *split.record, SauceFormat::Ansi, 24);
  const SauceSplit reread = SplitSauce(again, again.size());
  if (!reread.record || reread.pictureBytes != picture.size()) std::abort();
  if (reread.record->title != split.record->title ||
      reread.record->comments.size() != split.record->comments.size()) {
    std::abort();
  }
  return 0;
}
