#include "paint/paint_fill.h"

#include <string>

#include "blocks/option_keys.h"
#include "paint/cell_fill.h"
#include "paint/character_question.h"

namespace mosaikon {

namespace {
constexpr std::string_view kWithPrompt = "Fill With: [C]haracter Co[l]or [B]oth [ESC]";
constexpr std::string_view kCharPrompt = "Enter Fill Character to Use or [ESC].....: ";
constexpr std::string_view kRegionPrompt =
    "Fill Where Same: C[e]ll (Character and Color)  Co[l]or  [C]haracter  [ESC]";

constexpr std::string_view kHalfPrompt =
    "Fill the Pixels Joined to the Cell's: [U]pper Half [L]ower Half [ESC]";

constexpr int kNone = -1;
constexpr OptionKey kHalfKeys[] = {{0x1B, kNone}, {'U', 0}, {'L', 1}};
constexpr OptionKey kWithKeys[] = {
    {0x1B, kNone},
    {'C', static_cast<int>(FillWith::Character)},
    {'L', static_cast<int>(FillWith::Colour)},
    {'B', static_cast<int>(FillWith::Both)},
};
constexpr OptionKey kRegionKeys[] = {
    {0x1B, kNone},
    {'E', static_cast<int>(RegionRule::SameCell)},
    {'L', static_cast<int>(RegionRule::SameColour)},
    {'C', static_cast<int>(RegionRule::SameCharacter)},
};
}  // namespace

std::optional<std::string> PaintFill::PixelFill(int row, int col) {
  prompts_.StatusPrompt(kHalfPrompt);
  const int half = ReadOption(prompts_, kHalfKeys);
  if (half == kNone) return std::nullopt;
  const int painted =
      FillPixels(draw_.Pixels(), col - 1, (row - 1) * 2 + half, state_.ForeColour & 0x0F);
  return "Fill: " + std::to_string(painted) + (painted == 1 ? " pixel" : " pixels") + " painted";
}

std::optional<std::string> PaintFill::PaintFillCommand(int row, int col) {
  if (draw_.Current() == Brush::HalfBlock) return PixelFill(row, col);
  CellFill fill;
  fill.paint.attr = static_cast<uint8_t>(state_.CurrentAttr);
  screen_.SetCursorShape(kHiddenCursor);
  prompts_.StatusPrompt(kWithPrompt);
  const int with = ReadOption(prompts_, kWithKeys);
  if (with == kNone) return std::nullopt;
  fill.with = static_cast<FillWith>(with);
  if (fill.with != FillWith::Colour) {
    const std::optional<uint8_t> ch =
        AskCharacter(screen_, keyboard_, prompts_, sets_, state_.CurrentSet, kCharPrompt);
    if (!ch) return std::nullopt;
    fill.paint.ch = *ch;
    screen_.SetCursorShape(kHiddenCursor);
  }
  prompts_.StatusPrompt(kRegionPrompt);
  const int region = ReadOption(prompts_, kRegionKeys);
  if (region == kNone) return std::nullopt;
  fill.region = static_cast<RegionRule>(region);
  const int changed = OnWholePicture(view_, [&](CellGrid picture) {
    return FillCells(picture, view_.PictureRow(row), col, fill);
  });
  return "Fill: " + CellCount(changed) + " changed";
}

}  // namespace mosaikon
