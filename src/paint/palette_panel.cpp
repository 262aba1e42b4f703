#include "paint/palette_panel.h"

#include <string>
#include <string_view>

#include "screen/key_code.h"

namespace mosaikon {

namespace {
using namespace palette_layout;

constexpr uint8_t kTextAttr = 0x07;
constexpr uint8_t kMarkAttr = 0x0F;
constexpr uint8_t kKeyAttr = 0x0E;  // the keys as the status row shows them
constexpr uint8_t kBlock = 0xDB;    // █
constexpr uint8_t kMark = 0x11;     // ◄
// Black would not show on black: a black square on light grey stands for it.
constexpr ScreenCell kBlackSwatch{0xFE, 0x70};

void Put(PalettePanel& panel, int row, int col, uint8_t attr, std::string_view text) {
  for (const char c : text) {
    // Cells lie row after row in one array, so text running past the last column would go on in
    // the next row.
    if (col >= PalettePanel::kCols) return;
    panel.At(row, col++) = ScreenCell{static_cast<uint8_t>(c), attr};
  }
}

// Eight swatches of colours first..first+7 on row, the one equal to current marked.
void Swatches(PalettePanel& panel, int row, int first, int current) {
  // A current colour outside first..first+7 marks nothing, so the two calls for 0-7 and 8-15 can
  // both be given the same one.
  for (int i = 0; i < 8; ++i) {
    const int colour = first + i;
    const int col = i * kSwatchWidth;
    panel.At(row, col) =
        colour == 0 ? kBlackSwatch : ScreenCell{kBlock, static_cast<uint8_t>(colour)};
    if (colour == current) panel.At(row, col + 1) = ScreenCell{kMark, kMarkAttr};
  }
}
}  // namespace

PalettePanel BuildPalettePanel(const EditorState& state, const CharSetTable& sets, bool ice,
                               const PaletteExtras& extras) {
  PalettePanel panel;
  panel.cells.fill(ScreenCell{' ', kTextAttr});
  const auto attr = static_cast<uint8_t>(state.CurrentAttr);
  const int fore = attr & 0x0F;
  const bool blink = (attr & 0x80) != 0;
  // With iCE colours the blink bit is the bright half of the background.
  const int back = ice ? attr >> 4 : (attr >> 4) & 0x07;

  Put(panel, kForeTitleRow, 0, kTextAttr, "Foreground " + std::to_string(fore));
  Swatches(panel, kForeRow, 0, fore);
  Swatches(panel, kForeRow + 1, 8, fore);
  Put(panel, kBackTitleRow, 0, kTextAttr, "Background " + std::to_string(back));
  Swatches(panel, kBackRow, 0, back);
  if (ice) Swatches(panel, kBackRow + 1, 8, back);
  Put(panel, kSampleRow, 0, attr, "Color");
  if (blink && !ice) Put(panel, kSampleRow, 6, kTextAttr, "blinking");

  Put(panel, kSetTitleRow, 0, kTextAttr, "Set " + std::to_string(state.CurrentSet + 1));
  for (int k = 0; k < kKeysPerSet; ++k) {
    const int row = kSetRow + k % 5;
    const int col = k < 5 ? 0 : kSetSecondCol;
    Put(panel, row, col, kKeyAttr, "F" + std::to_string(k + 1));
    panel.At(row, col + 4) =
        ScreenCell{CharOf(FunctionKeyChar(sets, state.CurrentSet, k)), kMarkAttr};
  }
  if (!extras.brush.empty()) {
    // The characters stand out as the set's do; the name is the status row's.
    Put(panel, kBrushRow, 0, kTextAttr, "Brush");
    Put(panel, kBrushRow, 6, kMarkAttr, extras.lays);
    Put(panel, kBrushRow, 7 + static_cast<int>(extras.lays.size()), kTextAttr, extras.brush);
    const std::string size = extras.size.empty() ? "" : "Size " + extras.size + " ";
    Put(panel, kBrushSizeRow, 0, kTextAttr, size);
    if (extras.mirror)
      Put(panel, kBrushSizeRow, static_cast<int>(size.size()), kMarkAttr, "Mirror");
  }
  if (extras.greeting) {
    Put(panel, kGreetingRow, 0, kKeyAttr, "Alt-H");
    Put(panel, kGreetingRow, 6, kTextAttr, "keys");
    Put(panel, kGreetingRow + 1, 0, kKeyAttr, "Alt-X");
    Put(panel, kGreetingRow + 1, 6, kTextAttr, "quit");
  }
  return panel;
}

std::optional<PalettePick> PickOnPalette(int row, int col, bool ice) {
  using Kind = PalettePick::Kind;
  if (col < 0 || col >= 8 * kSwatchWidth) return std::nullopt;
  // The mark's column counts as part of its swatch: columns 4 and 5 both give swatch 2, which is
  // colour 10 in the lower row.
  const int swatch = col / kSwatchWidth;
  if (row == kForeRow || row == kForeRow + 1)
    return PalettePick{Kind::Foreground, swatch + (row - kForeRow) * 8};
  if (row == kBackRow || (ice && row == kBackRow + 1))
    return PalettePick{Kind::Background, swatch + (row - kBackRow) * 8};
  if (row >= kSetRow && row < kSetRow + 5) {
    // "F1  c" on the left, "F6  c" from kSetSecondCol.
    const int k = row - kSetRow + (col >= kSetSecondCol ? 5 : 0);
    const int first = col >= kSetSecondCol ? kSetSecondCol : 0;
    // A key reaches from its F to its character, four columns on, so columns 0-4 and 8-12 pick and
    // the gaps between pick nothing.
    if (col <= first + 4) return PalettePick{Kind::SetKey, k};
  }
  return std::nullopt;
}

}  // namespace mosaikon
