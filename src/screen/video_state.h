#pragma once
#include <cstdint>

namespace mosaikon {

// Cursor shape words: start line in the high byte (bit 13 hides), end line in the low byte.
constexpr uint16_t kHiddenCursor = 0x2000;
constexpr uint16_t kTopLineCursor = 0x0000;

// The facts the rest of the program reads about the display it runs on.
struct VideoState {
  uint8_t adapter = 8;  // colour VGA: bit 0 clear means a colour display
  // The page shown and the last one there is: one text page here.
  uint8_t page = 0;
  uint8_t lastPage = 0;
  // Cursor shapes: the one found at start-up, and the editor's underline (overwrite mode,
  // dialogs), half block and full block (insert mode).
  uint16_t startupCursorShape = 0x0607;
  uint16_t underlineShape = 0x0607;
  uint16_t halfBlockShape = 0x0407;
  uint16_t fullBlockShape = 0x0007;

  // The blink bit shows as a bright background (background colours 8-15) instead of blink.
  bool iceColours = false;

  bool Monochrome() const { return (adapter & 1) != 0; }
};

}  // namespace mosaikon
