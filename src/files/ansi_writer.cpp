#include <array>
#include <string>

#include "files/file_output.h"
#include "files/screen_writers.h"

namespace mosaikon {

namespace {

// ANSI colour numbers of the PC colours 0-7 (black, blue, green, cyan, red, magenta, brown,
// light grey).
constexpr std::array<int, 8> kAnsiForegroundCode = {30, 34, 32, 36, 31, 35, 33, 37};
constexpr std::array<int, 8> kAnsiBackgroundCode = {40, 44, 42, 46, 41, 45, 43, 47};

// A blank shows only its background; with iCE colours the blink bit is part of it.
bool Visible(uint8_t ch, uint16_t attr, bool ice) {
  return ch != 0x20 || (attr & (ice ? 0xF0 : 0x70)) != 0;
}

// What the editor's own reading holds after the sequence written for attr: ANSI brown and
// light grey come out bright there.
uint16_t HeldAfter(uint16_t attr) {
  return (attr & 0x07) >= 6 ? attr | 0x08 : attr;
}

// Whether that reading, holding attr, ignores SGR 1: it brightens only a plain dark colour,
// and the colour codes after it keep the bright bit that is already there.
bool IgnoresBold(uint16_t held) {
  return held >= 0x08 && (held & 0x08) == 0;
}

}  // namespace

SaveOutcome ScreenWriters::WriteAnsiFile(ConstCellGrid picture, const std::string& name, bool clear,
                                         bool ice) {
  return SaveFile(name, AnsiFile(picture, clear, ice));
}

std::string ScreenWriters::AnsiFileBytes(ConstCellGrid picture, bool clear, bool ice) {
  return BytesOf(AnsiFile(picture, clear, ice));
}

ByteSource ScreenWriters::AnsiFile(ConstCellGrid picture, bool clear, bool ice) {
  return [this, picture, clear, ice, record = record_](ByteSink& to) {
    CountingSink sink(to);
    out_.clear();
    lastWrittenAttr_ = kNoAttr;
    if (clear) Put("\x1b[2J");
    for (int row = 1; row <= picture.Rows(); ++row) {
      AnsiWriteRow(picture.Row(row), row, ice);
      if (!HandOnLong(sink, true)) return false;
    }
    return Hand(sink, true) && EndStream(sink) &&
           Seal(sink, record, SauceFormat::Ansi, RecordRows(picture, record), picture.Cols());
  };
}

void ScreenWriters::AnsiWriteRow(std::span<const ScreenCell> cells, int row, bool ice) {
  const auto visible = [&](size_t c) { return Visible(cells[c].ch, cells[c].attr, ice); };
  size_t first = 0;
  while (first < cells.size() && !visible(first)) ++first;
  if (first == cells.size()) return;
  Put("\x1b[" + std::to_string(row) + "H");
  size_t last = cells.size() - 1;
  while (!visible(last)) --last;
  if (first > 0) Put("\x1b[" + std::to_string(first) + "C");
  for (size_t c = first; c <= last; ++c) {
    const uint16_t attr = cells[c].attr;
    if (attr != lastWrittenAttr_) {
      // A bright colour's sequence cannot end blinking by itself; a reset first does.
      const bool endBlink = lastWrittenAttr_ != kNoAttr && lastWrittenAttr_ >= 0x80 &&
                            attr < 0x80 && (attr & 0x08) != 0;
      if (endBlink) Put("\x1b[0m");
      // Nor can it brighten a colour where the reading ignores SGR 1; after a reset it can.
      const bool resetFirst = !endBlink && lastWrittenAttr_ != kNoAttr && (attr & 0x08) != 0 &&
                              IgnoresBold(HeldAfter(lastWrittenAttr_));
      lastWrittenAttr_ = attr;
      AnsiWriteAttr(attr, resetFirst);
    }
    Put(static_cast<char>(cells[c].ch));
  }
}

void ScreenWriters::AnsiWriteAttr(uint16_t attr, bool resetFirst) {
  const bool blink = attr >= 0x80;
  attr &= 0x7F;
  const int fg = attr & 0x0F;
  const int bg = attr >> 4;
  const int bold = fg >= 8 ? 1 : 0;
  Put(std::string("\x1b[") + (resetFirst ? "0;" : "") + std::to_string(bold) + ";" +
      std::to_string(kAnsiForegroundCode[fg & 7]) + ";" + std::to_string(kAnsiBackgroundCode[bg]) +
      "m");
  if (blink) Put("\x1b[5m");
}

}  // namespace mosaikon
