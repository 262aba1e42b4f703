/*
 * Turns a click right of the picture into a new foreground, background or brush character, and
 * leaves the state untouched when the click hits no entry.
 */
#include "editor/edit_loop.h"
#include "paint/palette_panel.h"

namespace mosaikon {

void EditLoop::PaletteClick(int row, int col) {
  const bool ice = screen_.Video().iceColours;
  const std::optional<PalettePick> pick =
      PickOnPalette(row - 1, col - 1 - PalettePanel::kLeft, ice);
  if (!pick) return;
  // Kept so that picking a foreground does not switch the blink bit off.
  const bool blink = state_.ForeNumber > 15;
  switch (pick->kind) {
    case PalettePick::Kind::Foreground:
      state_.SetColour(pick->value + (blink ? 16 : 0), state_.BackNumber);
      break;
    case PalettePick::Kind::Background:
      // With iCE colours the blink bit is the bright half of the background.
      if (ice) {
        // Pick 12 adds 16 to the foreground and passes background 4.
        state_.SetColour(state_.ForeColour + (pick->value > 7 ? 16 : 0), pick->value & 7);
      } else {
        state_.SetColour(state_.ForeNumber, pick->value);
      }
      break;
    case PalettePick::Kind::SetKey:
      BrushFromSetKey(pick->value);
      break;
  }
  status_.ShowColour();
}

}  // namespace mosaikon
