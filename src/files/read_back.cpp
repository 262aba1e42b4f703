#include "files/read_back.h"

#include <array>

namespace mosaikon {

namespace {

// Characters the ANSI side acts on when they arrive as text, and the 1Ah that ends a file
// for most other readers.
bool AnsiControl(uint8_t ch) {
  return ch == 8 || ch == 9 || ch == 10 || ch == 12 || ch == 13 || ch == 27;
}
bool AvatarCode(uint8_t ch) {
  return ch == 12 || ch == 22 || ch == 25;
}
constexpr uint8_t kEndOfFile = 0x1A;

}  // namespace

int CellsReadBackDifferently(const Screen& screen, StreamFormat format, const AnsiReading& reading,
                             std::string_view fileName) {
  return CellsReadBackDifferently(std::span<const ScreenCell>(screen.Cells().data(), 24 * 80),
                                  format, reading, fileName);
}

int CellsReadBackDifferently(std::span<const ScreenCell> rows, StreamFormat format,
                             const AnsiReading& reading, std::string_view fileName) {
  const bool avatar = ReadsAvatarCodes(reading, fileName);
  auto single = [&](uint8_t ch) {
    return AnsiControl(ch) || ch == kEndOfFile || (avatar && AvatarCode(ch));
  };
  int count = 0;
  for (size_t row = 0; row + 80 <= rows.size(); row += 80) {
    const ScreenCell* cells = rows.data() + row;
    for (int col = 0; col < 80;) {
      const ScreenCell& cell = cells[col];
      int run = 1;
      if (format == StreamFormat::Avatar) {
        while (col + run < 80 && cells[col + run] == cell) ++run;
      }
      if (run >= 4) {
        // Written as one repeat code: only what the ANSI side acts on is lost.
        if (AnsiControl(cell.ch)) count += run;
      } else {
        if (single(cell.ch)) ++count;
        run = 1;
      }
      col += run;
    }
  }
  return count;
}

}  // namespace mosaikon
