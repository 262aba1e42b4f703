/*
 * Encodes the picture as an AVATAR stream, row by row, with colour codes only where the attribute
 * changes and repeat codes for longer runs. The output buffer and the last written attribute carry
 * over between cells and rows, so both are reset before the first.
 */
#include <algorithm>

#include "files/control_codes.h"
#include "files/file_output.h"
#include "files/screen_writers.h"

namespace mosaikon {

SaveOutcome ScreenWriters::WriteAvatarFile(const std::string& name, bool clear) {
  return SaveFile(name, AvatarFileBytes(clear));
}

std::string ScreenWriters::AvatarFileBytes(bool clear) {
  out_.clear();
  lastWrittenAttr_ = kNoAttr;
  if (clear) Put(static_cast<char>(kFormFeed));
  // Rows past the screen's go only as far as the last one holding something, as a row's
  // trailing blanks would.
  int rows = kPictureRows;
  if (store_ != nullptr) {
    rows = std::max(rows, store_->LastRowWith([](const ScreenCell& cell) {
      return (cell.ch != ' ' && cell.ch != 0 && cell.ch != 0xFF) || (cell.attr & 0x70) != 0;
    }));
  }
  for (int row = 1; row <= rows; ++row) AvatarWriteRow(ReadRowChars(row), ReadRowAttrs(row));
  // Byte for byte: the reader wraps at column 80 and needs no line ends.
  std::string bytes = Sealed(out_, SauceFormat::Avatar, Rows());
  out_.clear();
  return bytes;
}

void ScreenWriters::AvatarWriteRow(const RowChars& chars, const RowAttrs& attrs) {
  // The return value counts cells covered beyond i: 0 moves on one cell, 9 moves ten.
  for (int i = 0; i < kScreenCols;) i += AvatarWriteCell(chars, attrs, i) + 1;
}

int ScreenWriters::AvatarWriteCell(const RowChars& chars, const RowAttrs& attrs, int i) {
  const uint16_t a = attrs[i];
  const uint8_t ch = chars[i];
  if (a != lastWrittenAttr_) {
    Put(static_cast<char>(kAvatarCommand));
    Put(static_cast<char>(avatar::kSetColour));
    Put(static_cast<char>(a & 0x7F));
    // Blink must follow the colour, since the interpreter's set-colour clears bit 7: 0x9E goes out
    // as colour 0x1E, then blink on.
    if (a >= 0x80) {
      Put(static_cast<char>(kAvatarCommand));
      Put(static_cast<char>(avatar::kBlinkOn));
    }
    lastWrittenAttr_ = a;
  }
  int extra = 0;
  while (i + extra + 1 < kScreenCols && chars[i + extra + 1] == ch && attrs[i + extra + 1] == a)
    ++extra;
  // A repeat code takes three bytes, so it pays from four equal cells (extra 3); shorter runs go
  // out one cell per call.
  if (extra < 3) {
    Put(static_cast<char>(ch));
    return 0;
  }
  Put(static_cast<char>(kAvatarRepeat));
  Put(static_cast<char>(ch));
  Put(static_cast<char>(extra + 1));
  return extra;
}

}  // namespace mosaikon
