#include <algorithm>

#include "files/file_output.h"
#include "files/screen_writers.h"

namespace mosaikon {

namespace {
bool VisibleChar(uint8_t ch) {
  return ch != 0x00 && ch != 0x20 && ch != 0xFF;
}
}  // namespace

int ScreenWriters::LastUsedRow(ConstCellGrid picture) {
  for (int row = picture.Rows(); row >= 1; --row) {
    const auto cells = picture.Row(row);
    if (std::any_of(cells.begin(), cells.end(),
                    [](const ScreenCell& cell) { return VisibleChar(cell.ch); })) {
      return row;
    }
  }
  return 0;
}

SaveOutcome ScreenWriters::WriteAsciiFile(ConstCellGrid picture, const std::string& name) {
  return SaveFile(name, AsciiFile(picture));
}

ByteSource ScreenWriters::AsciiFile(ConstCellGrid picture) {
  const int lastRow = LastUsedRow(picture);
  return [this, picture, lastRow, record = record_](ByteSink& to) {
    CountingSink sink(to);
    out_.clear();
    const bool tall = picture.Rows() > kPictureRows;
    for (int row = 1; row <= lastRow; ++row) {
      const auto cells = picture.Row(row);
      int last = picture.Cols() - 1;
      while (last >= 0 && !VisibleChar(cells[static_cast<size_t>(last)].ch)) --last;
      // A character 0 ends the row's text, as it ends a string.
      int c = 0;
      for (; c <= last && cells[static_cast<size_t>(c)].ch != 0; ++c) {
        Put(static_cast<char>(cells[static_cast<size_t>(c)].ch));
      }
      // A row that fills the width has already moved a reader on to the next one: in a
      // picture taller or of another width than the screen (which only the standard reading
      // loads) a line end as well would read back as a blank row.
      if (!((tall || picture.Cols() != kScreenCols) && c == picture.Cols())) Put('\n');
      if (!HandOnLong(sink, true)) return false;
    }
    return Hand(sink, true) &&
           Seal(sink, record, SauceFormat::Ascii, tall ? picture.Rows() : lastRow, picture.Cols());
  };
}

}  // namespace mosaikon
