/*
 * Turns a grid of cells into an AVATAR byte stream, with colour codes only where the attribute
 * changes and repeat codes for longer runs. Saving and the in-memory form run the same ByteSource.
 * The last written attribute carries over between rows, but a run stops at its row's end.
 */
#include <algorithm>

#include "files/control_codes.h"
#include "files/file_output.h"
#include "files/screen_writers.h"

namespace mosaikon {

SaveOutcome ScreenWriters::WriteAvatarFile(ConstCellGrid picture, const std::string& name,
                                           bool clear) {
  return SaveFile(name, AvatarFile(picture, clear));
}

std::string ScreenWriters::AvatarFileBytes(ConstCellGrid picture, bool clear) {
  return BytesOf(AvatarFile(picture, clear));
}

ByteSource ScreenWriters::AvatarFile(ConstCellGrid picture, bool clear) {
  // Rows past the screen's go only as far as the last one holding something, as a row's
  // trailing blanks would.
  int rows = kPictureRows;
  for (int row = picture.Rows(); row > rows; --row) {
    const auto cells = picture.Row(row);
    if (std::any_of(cells.begin(), cells.end(), [](const ScreenCell& cell) {
          return (cell.ch != ' ' && cell.ch != 0 && cell.ch != 0xFF) || (cell.attr & 0x70) != 0;
        })) {
      rows = row;
    }
  }
  return [this, picture, clear, rows, record = record_](ByteSink& to) {
    CountingSink sink(to);
    out_.clear();
    // A save may run this source twice and expects equal bytes, so each run starts with no
    // attribute known.
    lastWrittenAttr_ = kNoAttr;
    if (clear) Put(static_cast<char>(kFormFeed));
    for (int row = 1; row <= rows; ++row) {
      AvatarWriteRow(picture.Row(row));
      if (!HandOnLong(sink, false)) return false;
    }
    // Byte for byte: the reader wraps at the picture's width and needs no line ends.
    return Hand(sink, false) && EndStream(sink) &&
           Seal(sink, record, SauceFormat::Avatar, RecordRows(picture, record), picture.Cols());
  };
}

void ScreenWriters::AvatarWriteRow(std::span<const ScreenCell> cells) {
  for (size_t i = 0; i < cells.size();) i += static_cast<size_t>(AvatarWriteCell(cells, i)) + 1;
}

int ScreenWriters::AvatarWriteCell(std::span<const ScreenCell> cells, size_t i) {
  const uint16_t a = cells[i].attr;
  const uint8_t ch = cells[i].ch;
  if (a != lastWrittenAttr_) {
    Put(static_cast<char>(kAvatarCommand));
    Put(static_cast<char>(avatar::kSetColour));
    // Setting the colour clears blink in the reader, so 9Eh goes out as colour 1Eh, then blink on;
    // leaving blink needs no reset.
    Put(static_cast<char>(a & 0x7F));
    if (a >= 0x80) {
      Put(static_cast<char>(kAvatarCommand));
      Put(static_cast<char>(avatar::kBlinkOn));
    }
    lastWrittenAttr_ = a;
  }
  // A repeat counts at most 255.
  size_t extra = 0;
  while (i + extra + 1 < cells.size() && extra < 254 && cells[i + extra + 1] == cells[i]) ++extra;
  // A repeat takes three bytes, so it pays from four equal cells; a run of 300 becomes 255 and 45.
  if (extra < 3) {
    Put(static_cast<char>(ch));
    return 0;
  }
  Put(static_cast<char>(kAvatarRepeat));
  Put(static_cast<char>(ch));
  Put(static_cast<char>(extra + 1));
  // The cells taken beyond the first; the row loop adds one for cell i.
  return static_cast<int>(extra);
}

}  // namespace mosaikon
