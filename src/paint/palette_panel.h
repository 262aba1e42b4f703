#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "screen/cell.h"
#include "state/char_sets.h"
#include "state/editor_state.h"

namespace mosaikon {

// What a wide terminal shows right of the picture: the sixteen foregrounds and the eight
// backgrounds (sixteen with iCE colours) with the drawing colour marked, a sample of it, and
// the ten characters of the set with their keys. Only the painter shows it; it is never
// part of the picture.
struct PalettePanel {
  static constexpr int kRows = kPictureRows;
  static constexpr int kCols = 18;
  // The terminal columns it needs: the picture, the edge, a blank column and the panel.
  static constexpr int kTerminalCols = kScreenCols + 2 + kCols;
  // The terminal column (from 0) where the panel starts, drawn and clicked.
  static constexpr int kLeft = kTerminalCols - kCols;

  std::array<ScreenCell, kRows * kCols> cells{};
  ScreenCell& At(int row, int col) { return cells[static_cast<size_t>(row * kCols + col)]; }
  const ScreenCell& At(int row, int col) const {
    return cells[static_cast<size_t>(row * kCols + col)];
  }
  friend bool operator==(const PalettePanel&, const PalettePanel&) = default;
};

// Where things are on the panel (rows and columns from 0).
namespace palette_layout {
constexpr int kForeTitleRow = 0, kForeRow = 1;  // colours 0-7, then 8-15 below
constexpr int kBackTitleRow = 4, kBackRow = 5;  // 0-7, with iCE 8-15 below
constexpr int kSampleRow = 8;
constexpr int kSetTitleRow = 10, kSetRow = 11;  // F1-F5, F6-F10 beside them
constexpr int kBrushRow = 17;                   // "Brush", the characters it lays, its name
constexpr int kBrushSizeRow = 18;               // its size, "Mirror" with mirror drawing
constexpr int kGreetingRow = 19;                // "Alt-H keys", then "Alt-X quit" below
constexpr int kSwatchWidth = 2;                 // the colour, then its mark
constexpr int kSetSecondCol = 8;
}  // namespace palette_layout

// What the panel shows besides the colours and the set.
struct PaletteExtras {
  std::string_view brush;  // draw mode's brush as the status row names it; empty when off
  std::string lays;        // the characters it lays
  bool greeting = false;   // the keys for help and for leaving, until the first key
  std::string size = {};   // its side ("3x3"), empty for a brush of no size
  bool mirror = false;     // mirror drawing on
};
PalettePanel BuildPalettePanel(const EditorState& state, const CharSetTable& sets, bool ice,
                               const PaletteExtras& extras = {});

// What a click on the panel (row and column from 0) picks: a foreground (0-15), a
// background (0-7, 0-15 with iCE), or the character of a set key (0-9).
struct PalettePick {
  enum class Kind { Foreground, Background, SetKey } kind;
  int value;
  friend bool operator==(const PalettePick&, const PalettePick&) = default;
};
std::optional<PalettePick> PickOnPalette(int row, int col, bool ice);

}  // namespace mosaikon
