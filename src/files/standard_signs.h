#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "files/byte_stream.h"

namespace mosaikon {

// Passes a load's bytes on unchanged, watching them for signs of a file made for the
// standard reading: a line feed without a carriage return before it (which the editor's
// own reading draws as a staircase), or a 24-bit colour code (ESC[38;2;r;g;bm and 48;2).
class StandardSigns : public ByteStream {
 public:
  explicit StandardSigns(ByteStream& inner) : inner_(inner) {}

  bool LoneLineFeeds() const { return loneLineFeed_; }
  bool TrueColour() const { return trueColour_; }
  // The signs seen, for a line on the status row ("LF-only, 24-bit colour"); empty when
  // there were none. A record is a sign of its own that only the caller knows of.
  std::string Described(bool record) const;

 protected:
  bool NextBlock(const uint8_t*& begin, const uint8_t*& end) override;

 private:
  void Scan(std::span<const uint8_t> bytes);

  ByteStream& inner_;
  bool loneLineFeed_ = false;
  bool trueColour_ = false;
  uint8_t previous_ = 0;
  // Inside ESC[: the parameter being read and the one before it.
  enum class Code { None, Escape, Parameters } code_ = Code::None;
  int parameter_ = 0;
  int before_ = -1;
};

}  // namespace mosaikon
