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
  if (store_ != nullptr) {
    return store_->LastRowWith([](const ScreenCell& cell) { return VisibleChar(cell.ch); });
  }
  for (int row = 1; row <= kPictureRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (VisibleChar(static_cast<uint8_t>(screen_.ReadChar(row, col)))) {
        last = row;
        break;
      }
    }
  }
  return last;
}

SaveOutcome ScreenWriters::WriteAsciiFile(const std::string& name) {
  out_.clear();
  const int lastRow = LastUsedRow();
  for (int row = 1; row <= lastRow; ++row) {
    const RowChars chars = ReadRowChars(row);
    int last = kScreenCols - 1;
    while (last >= 0 && !VisibleChar(chars[last])) --last;
    // A character 0 ends the row's text, as it ends a string.
    int c = 0;
    for (; c <= last && chars[c] != 0; ++c) Put(static_cast<char>(chars[c]));
    // A row that fills the width has already moved a reader on to the next one: in a
    // picture taller than the screen a line end as well would read back as a blank row.
    if (Rows() > kPictureRows && c == kScreenCols) continue;
    Put('\n');
  }
  const SaveOutcome saved = SaveFile(
      name, Sealed(TextMode(out_), SauceFormat::Ascii, Rows() > kPictureRows ? Rows() : lastRow));
  out_.clear();
  return saved;
}

}  // namespace mosaikon
