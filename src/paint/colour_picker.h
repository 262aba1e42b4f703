#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/prompter.h"
#include "paint/global_edits.h"
#include "screen/keyboard.h"
#include "screen/screen.h"

namespace mosaikon {

// How a pick ended: a colour taken (Enter, or a click on the picture), ESC, or a digit,
// which is left waiting for the colour page to read as the start of a number.
struct ColourPick {
  enum class End { Taken, Escape, Typed } end = End::Escape;
  uint8_t attr = 0;
};

// A colour picked off the picture while it shows: the status row offers a colour, the
// arrows move a cursor over the screen's cells and offer the colour of the one under it,
// Enter takes what is offered, a click takes the cell's. The cursor stays where it was left
// from one pick to the next.
class ColourPicker {
 public:
  // From the cell at (row, col), on the first cols columns of the screen.
  ColourPicker(Screen& screen, Keyboard& keyboard, Prompter& prompts, int row, int col, int cols)
      : screen_(screen),
        keyboard_(keyboard),
        prompts_(prompts),
        row_(row),
        col_(col),
        cols_(cols) {}

  // lead says what the colour is for ("Replace", "By"); offered is the colour shown first
  // with the name it goes by (none: the cell's under the cursor).
  ColourPick Pick(std::string_view lead, ColourPart part, bool ice,
                  std::optional<uint8_t> offered = std::nullopt, std::string_view offeredName = {});

 private:
  void Offer(std::string_view lead, ColourPart part, bool ice, uint8_t attr, std::string_view name);
  uint8_t CellAttr() const { return static_cast<uint8_t>(screen_.ReadAttr(row_, col_) & 0xFF); }

  Screen& screen_;
  Keyboard& keyboard_;
  Prompter& prompts_;
  int row_;
  int col_;
  int cols_;
};

// The part of attr the replacement uses, in the colour page's numbers: "foreground 12",
// "background 9" (with iCE colours), "color 28 on 1".
std::string ColourWords(ColourPart part, uint8_t attr, bool ice);

}  // namespace mosaikon
