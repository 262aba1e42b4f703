/*
 * Hands on each block of the inner stream unchanged while a small state machine looks for lone
 * line feeds and 24-bit colour codes. Its state lives in members, so a sign split between two
 * blocks is still found.
 */
#include "files/standard_signs.h"

#include "files/control_codes.h"

namespace mosaikon {

bool StandardSigns::NextBlock(const uint8_t*& begin, const uint8_t*& end) {
  if (inner_.Buffered().empty() && !inner_.Refill()) return false;
  const std::span<const uint8_t> block = inner_.Buffered();
  // Scanning stops once both signs are found, as neither flag is ever cleared.
  if (!loneLineFeed_ || !trueColour_) Scan(block);
  begin = block.data();
  end = begin + block.size();
  inner_.Skip(block.size());
  return true;
}

void StandardSigns::Scan(std::span<const uint8_t> bytes) {
  for (const uint8_t b : bytes) {
    if (b == '\n' && previous_ != '\r') loneLineFeed_ = true;
    previous_ = b;
    switch (code_) {
      case Code::None:
        if (b == kEscape) code_ = Code::Escape;
        break;
      case Code::Escape:
        code_ = b == '[' ? Code::Parameters : Code::None;
        parameter_ = 0;
        before_ = -1;
        break;
      case Code::Parameters:
        if (b >= '0' && b <= '9') {
          // The limit stops long digit runs from overflowing: 999 can still grow to 9999, then
          // further digits are ignored.
          parameter_ = parameter_ < 1000 ? parameter_ * 10 + (b - '0') : parameter_;
        } else if (b == ';' || b == ':') {
          // In ESC[38;2; the first separator stores 38 in before_, and the second finds parameter_
          // at 2.
          if ((before_ == 38 || before_ == 48) && parameter_ == 2) trueColour_ = true;
          before_ = parameter_;
          parameter_ = 0;
        } else {
          code_ = b == kEscape ? Code::Escape : Code::None;
        }
        break;
    }
  }
}

std::string StandardSigns::Described(bool record) const {
  std::string out;
  const auto add = [&out](std::string_view sign) {
    if (!out.empty()) out += ", ";
    out += sign;
  };
  if (loneLineFeed_) add("LF-only");
  if (record) add("SAUCE");
  if (trueColour_) add("24-bit colour");
  return out;
}

}  // namespace mosaikon
