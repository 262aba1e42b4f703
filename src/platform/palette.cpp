/*
 * Turns PC text colours into numbers a terminal can be asked for. ColourFor picks the mapping by
 * the terminal's colour count: from 256 up, Nearest256 searches by distance from the VGA value;
 * below that, the fixed ANSI table answers.
 */
#include "platform/palette.h"

#include <array>
#include <cstddef>

namespace mosaikon {

namespace {

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int Distance(uint32_t rgb, int r, int g, int b) {
  const int dr = static_cast<int>((rgb >> 16) & 0xFF) - r;
  const int dg = static_cast<int>((rgb >> 8) & 0xFF) - g;
  const int db = static_cast<int>(rgb & 0xFF) - b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

int Nearest256(uint32_t rgb) {
  // Entries 0-15 are left out: terminals let their users redefine them.
  int best = 16;
  int bestDistance = Distance(rgb, 0, 0, 0);
  auto consider = [&](int index, int r, int g, int b) {
    const int d = Distance(rgb, r, g, b);
    // A tie keeps the lower index, as candidates come in rising order.
    if (d < bestDistance) {
      best = index;
      bestDistance = d;
    }
  };
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        // 0xAA5500 is 170, 85, 0: the closest levels are 175, 95 and 0, giving 16 + 36 * 3 + 6 * 1
        // + 0 = 130.
        consider(16 + 36 * r + 6 * g + b, kCubeLevels[static_cast<std::size_t>(r)],
                 kCubeLevels[static_cast<std::size_t>(g)],
                 kCubeLevels[static_cast<std::size_t>(b)]);
      }
    }
  }
  for (int i = 0; i < 24; ++i) consider(232 + i, 8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
  return best;
}

TerminalColour ColourFor(int pcColour, int terminalColours) {
  const auto pc = static_cast<std::size_t>(pcColour & 15);
  if (terminalColours >= 256) return {Nearest256(kVgaColours[pc]), false};
  if (terminalColours >= 16) return {kAnsiOfPc[pc], false};
  // PC colour 12 is ANSI 9, which becomes 1 with bright set.
  return {kAnsiOfPc[pc] & 7, pc >= 8};
}

}  // namespace mosaikon
