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

SaveOutcome ScreenWriters::WriteAnsiFile(const std::string& name, bool clear, bool ice) {
  return SaveFile(name, AnsiFileBytes(clear, ice));
}

std::string ScreenWriters::AnsiFileBytes(bool clear, bool ice) {
  out_.clear();
  lastWrittenAttr_ = kNoAttr;
  if (clear) Put("\x1b[2J");
  for (int row = 1; row <= Rows(); ++row) {
    AnsiWriteRow(ReadRowChars(row), ReadRowAttrs(row), row, ice);
  }
  std::string bytes = Sealed(TextMode(out_), SauceFormat::Ansi, Rows());
  out_.clear();
  return bytes;
}

void ScreenWriters::AnsiWriteRow(const RowChars& chars, const RowAttrs& attrs, int row, bool ice) {
  int first = 0;
  while (first < kScreenCols && !Visible(chars[first], attrs[first], ice)) ++first;
  if (first == kScreenCols) return;
  Put("\x1b[" + std::to_string(row) + "H");
  int last = kScreenCols - 1;
  while (!Visible(chars[last], attrs[last], ice)) --last;
  if (first > 0) Put("\x1b[" + std::to_string(first) + "C");
  for (int c = first; c <= last; ++c) {
    if (attrs[c] != lastWrittenAttr_) {
      // A bright colour's sequence cannot end blinking by itself; a reset first does.
      const bool endBlink = lastWrittenAttr_ != kNoAttr && lastWrittenAttr_ >= 0x80 &&
                            attrs[c] < 0x80 && (attrs[c] & 0x08) != 0;
      if (endBlink) Put("\x1b[0m");
      // Nor can it brighten a colour where the reading ignores SGR 1; after a reset it can.
      const bool resetFirst = !endBlink && lastWrittenAttr_ != kNoAttr && (attrs[c] & 0x08) != 0 &&
                              IgnoresBold(HeldAfter(lastWrittenAttr_));
      lastWrittenAttr_ = attrs[c];
      AnsiWriteAttr(attrs[c], resetFirst);
    }
    Put(static_cast<char>(chars[c]));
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
