/*
 * Writes picture cells as UTF-8 text with SGR colours, row by row, sending a new sequence only
 * where the attribute differs from the cell before.
 */
#include "cli/utf8_export.h"

#include <cstdio>
#include <string_view>

#include "platform/palette.h"
#include "screen/cp437.h"

namespace mosaikon {

namespace {

// Plane is 38 for the foreground or 48 for the background; 0xAA5500 on 38 gives ";38;2;170;85;0".
void AppendRgb(std::string& out, int plane, uint32_t rgb) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, ";%d;2;%u;%u;%u", plane, (rgb >> 16) & 0xFF,
                (rgb >> 8) & 0xFF, rgb & 0xFF);
  out += buffer;
}

// SGR for a cell attribute, from a reset so that nothing of the last one lingers.
void AppendAttr(std::string& out, uint8_t attr, bool ice) {
  const int fore = attr & 0x0F;
  // Attribute 0x9E has foreground 14; its background is 9 with ice, or 1 and blinking without.
  const int back = ice ? (attr >> 4) & 0x0F : (attr >> 4) & 0x07;
  out += "\x1b[0";
  if (!ice && (attr & 0x80) != 0) out += ";5";
  AppendRgb(out, 38, kVgaColours[static_cast<size_t>(fore)]);
  AppendRgb(out, 48, kVgaColours[static_cast<size_t>(back)]);
  out += 'm';
}

}  // namespace

std::string Utf8Picture(const Screen::Page& cells, bool ice) {
  return Utf8Picture(ConstCellGrid{std::span<const ScreenCell>(cells.data(), kPictureCells)}, ice);
}

std::string Utf8Picture(ConstCellGrid rows, bool ice) {
  std::string out;
  out.reserve(rows.cells.size() * 4);
  for (int row = 1; row <= rows.Rows(); ++row) {
    // No attribute equals -1, so each row's first cell sends its colours again after the reset
    // that ended the row before.
    int last = -1;
    for (const ScreenCell& cell : rows.Row(row)) {
      if (cell.attr != last) {
        AppendAttr(out, cell.attr, ice);
        last = cell.attr;
      }
      out += Cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&cell.ch), 1));
    }
    out += "\x1b[0m\n";
  }
  return out;
}

}  // namespace mosaikon
