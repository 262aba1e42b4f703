#include "files/file_output.h"
#include "files/screen_writers.h"

namespace mosaikon {

namespace {
bool VisibleChar(uint8_t ch) {
  return ch != 0x00 && ch != 0x20 && ch != 0xFF;
}
}  // namespace

int ScreenWriters::LastUsedRow() const {
  int last = 0;
  for (int row = 1; row <= 24; ++row) {
    for (int col = 1; col <= 80; ++col) {
      if (VisibleChar(static_cast<uint8_t>(screen_.ReadChar(row, col)))) {
        last = row;
        break;
      }
    }
  }
  return last;
}

int ScreenWriters::WriteAsciiFile(const std::string& name) {
  out_.clear();
  const int lastRow = LastUsedRow();
  for (int row = 1; row <= lastRow; ++row) {
    const RowChars chars = ReadRowChars(row);
    int last = 79;
    while (last >= 0 && !VisibleChar(chars[last])) --last;
    // A character 0 ends the row's text, as it ends a string.
    for (int c = 0; c <= last && chars[c] != 0; ++c) Put(static_cast<char>(chars[c]));
    Put('\n');
  }
  const bool ok = PutInPlace(name, TextMode(out_));
  out_.clear();
  return ok ? 1 : 0;
}

}  // namespace mosaikon
