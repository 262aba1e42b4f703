#include "files/standard_signs.h"

#include <algorithm>

#include "files/control_codes.h"
#include "screen/cell.h"

namespace mosaikon {

bool StandardSigns::NextBlock(const uint8_t*& begin, const uint8_t*& end) {
  if (inner_.Buffered().empty() && !inner_.Refill()) return false;
  const std::span<const uint8_t> block = inner_.Buffered();
  Scan(block);
  begin = block.data();
  end = begin + block.size();
  inner_.Skip(block.size());
  return true;
}

void StandardSigns::EndLine() {
  if (col_ > 0) {
    ++lines_;
    if (col_ > kScreenCols) ++wideLines_;
    widest_ = std::max(widest_, col_);
  }
  col_ = 0;
}

void StandardSigns::Moved(uint8_t final) {
  const long count = std::max(parameter_, 1);
  switch (final) {
    case 'C':
      col_ += count;
      break;
    case 'D':
      col_ = std::max(0L, col_ - count);
      break;
    case 'H':
    case 'f':
      // On a row of its own: the line so far has ended.
      EndLine();
      col_ = before_ >= 0 ? count - 1 : 0;
      break;
    default:
      break;
  }
}

int StandardSigns::LinesWidth() const {
  const long lines = lines_ + (col_ > 0 ? 1 : 0);
  const long wide = wideLines_ + (col_ > kScreenCols ? 1 : 0);
  if (lines < 2 || 2 * wide < lines) return 0;
  return static_cast<int>(std::min<long>(std::max(widest_, col_), 1000000));
}

void StandardSigns::Scan(std::span<const uint8_t> bytes) {
  for (const uint8_t b : bytes) {
    if (b == '\n' && previous_ != '\r') loneLineFeed_ = true;
    previous_ = b;
    switch (code_) {
      case Code::None:
        if (b == kEscape) {
          code_ = Code::Escape;
        } else if (b == '\r' || b == '\n' || b == kFormFeed) {
          EndLine();
        } else if (b == kBackspace) {
          col_ = std::max(0L, col_ - 1);
        } else if (b == kTab) {
          col_ += 9 - col_ % 9;
        } else {
          ++col_;
        }
        break;
      case Code::Escape:
        code_ = b == '[' ? Code::Parameters : Code::None;
        parameter_ = 0;
        before_ = -1;
        break;
      case Code::Parameters:
        if (b >= '0' && b <= '9') {
          parameter_ = parameter_ < 1000 ? parameter_ * 10 + (b - '0') : parameter_;
        } else if (b == ';' || b == ':') {
          if ((before_ == 38 || before_ == 48) && parameter_ == 2) trueColour_ = true;
          before_ = parameter_;
          parameter_ = 0;
        } else {
          Moved(b);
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
