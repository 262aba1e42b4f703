#pragma once
#include <array>
#include <cstdint>

namespace mosaikon {

// The sixteen PC text colours as the VGA shows them, 0xRRGGBB.
inline constexpr std::array<uint32_t, 16> kVgaColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The ANSI colour nearest each PC colour: the PC numbers blue 1 and red 4, ANSI the reverse.
inline constexpr std::array<int, 16> kAnsiOfPc = {0, 4,  2,  6,  1, 5,  3,  7,
                                                  8, 12, 10, 14, 9, 13, 11, 15};

// The entry of the 256-colour palette (its 6x6x6 cube or grey ramp) nearest rgb.
int Nearest256(uint32_t rgb);

// How a terminal with this many colours shows a PC colour.
struct TerminalColour {
  int index;    // colour number to ask the terminal for
  bool bright;  // only on eight colours: the bright half, shown as bold
};
TerminalColour ColourFor(int pcColour, int terminalColours);

}  // namespace mosaikon
