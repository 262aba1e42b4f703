/*
 * Watches a file's bytes as they pass to the loader and afterwards words a hint that the file may
 * suit the standard reading better. NextBlock runs each block through Scan, a small state machine
 * whose state lives in members, so a sequence or a CR LF split between two blocks is still
 * recognised. Scan also keeps a running column, from which EndLine and Moved gather the line
 * widths. The answers cover only what has been read so far, so they are asked for after the load.
 */
#include "files/standard_signs.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "files/control_codes.h"
#include "screen/cell.h"

namespace mosaikon {

bool StandardSigns::NextBlock(const uint8_t*& begin, const uint8_t*& end) {
  // The inner stream is refilled only once its buffer is used up. The whole block is then skipped
  // at once, so no byte is scanned twice.
  if (inner_.Buffered().empty() && !inner_.Refill()) return false;
  const std::span<const uint8_t> block = inner_.Buffered();
  Scan(block);
  begin = block.data();
  end = begin + block.size();
  inner_.Skip(block.size());
  return true;
}

void StandardSigns::EndLine() {
  // A line that takes no columns is not counted, which also keeps the LF of a CR LF from ending a
  // second line.
  if (col_ > 0) {
    ++lines_;
    if (col_ > kScreenCols) ++wideLines_;
    widest_ = std::max(widest_, col_);
  }
  col_ = 0;
}

void StandardSigns::Moved(uint8_t final) {
  // A missing or zero parameter counts as 1.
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
      // ESC[5;40H has an earlier parameter, so the column becomes 39; ESC[40H names only a row and
      // goes to 0.
      col_ = before_ >= 0 ? count - 1 : 0;
      break;
    default:
      break;
  }
}

int StandardSigns::LinesWidth() const {
  // The line still open counts too. Of 3 lines, 2 wide ones are enough (4 against 3); of 10, 3 are
  // not (6 against 10). An answer other than 0 is therefore above 80.
  const long lines = lines_ + (col_ > 0 ? 1 : 0);
  const long wide = wideLines_ + (col_ > kScreenCols ? 1 : 0);
  if (lines < 2 || 2 * wide < lines) return 0;
  return static_cast<int>(std::min<long>(std::max(widest_, col_), 1000000));
}

void StandardSigns::Scan(std::span<const uint8_t> bytes) {
  for (const uint8_t b : bytes) {
    // A line feed as the very first byte counts as lone, since previous_ starts at 0.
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
          // Tab stops are multiples of 9: columns 0 and 4 both go to 9, and 9 goes to 18.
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
          // Digits after the fourth are ignored, so 12345 is read as 1234 and the number can't
          // overflow.
          parameter_ = parameter_ < 1000 ? parameter_ * 10 + (b - '0') : parameter_;
        } else if (b == ';' || b == ':') {
          // The sign is taken at the separator after the 2, before the colour values or the final
          // letter are read.
          if ((before_ == 38 || before_ == 48) && parameter_ == 2) trueColour_ = true;
          before_ = parameter_;
          parameter_ = 0;
        } else {
          Moved(b);
          // An escape that breaks off a sequence starts the next one.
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

namespace {
// The attribute plays no part, so a blank with a coloured background is not a drawn character.
bool Blank(uint8_t ch) {
  return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}

// 4961 as "4,961".
std::string Grouped(int n) {
  std::string digits = std::to_string(n);
  // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
  // then 1,234,567.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return digits;
}

// The last row with a character that is not a blank; 0 when there is none.
int LastRowDrawn(ConstCellGrid grid) {
  for (int r = grid.Rows(); r >= 1; --r) {
    const auto row = grid.Row(r);
    if (std::any_of(row.begin(), row.end(), [](const ScreenCell& cell) { return !Blank(cell.ch); }))
      return r;
  }
  return 0;
}

// The first cell, from (1, 1), whose character one of the pictures does not show (a row or
// a column only one has is blank in the other); none when every one agrees.
std::optional<std::pair<int, int>> FirstOtherCharacter(ConstCellGrid a, ConstCellGrid b) {
  const auto charAt = [](ConstCellGrid grid, int r, int c) -> uint8_t {
    return r <= grid.Rows() && c <= grid.Cols() ? grid.At(r, c).ch : ' ';
  };
  const int rows = std::max(a.Rows(), b.Rows());
  const int cols = std::max(a.Cols(), b.Cols());
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const uint8_t x = charAt(a, r, c);
      const uint8_t y = charAt(b, r, c);
      if (x != y && !(Blank(x) && Blank(y))) return std::pair{r, c};
    }
  }
  return std::nullopt;
}
}  // namespace

std::string StandardReadingHint(const StandardSigns& signs, bool record, ConstCellGrid own,
                                const ConstCellGrid* standard) {
  const std::string seen = signs.Described(record);
  // Rows the standard reading only moves down to, or colours, do not count.
  if (standard != nullptr && LastRowDrawn(*standard) > own.Rows()) {
    return "Taller than the screen (" + Grouped(standard->Rows()) +
           " rows under the standard reading)? Alt-E switches";
  }
  // The signs need no second picture, so they are reported even when standard is null.
  if (!seen.empty()) return "Made for the standard reading (" + seen + ")? Alt-E switches";
  if (standard == nullptr) return {};
  const auto other = FirstOtherCharacter(own, *standard);
  if (!other) return {};
  return "Made for the standard reading (it reads otherwise from (" + std::to_string(other->first) +
         ", " + std::to_string(other->second) + "))? Alt-E switches";
}

}  // namespace mosaikon
