/*
 * Collects the choices for a flood fill on the status row, then runs it through EditWhole, so it
 * can spread past the rows on the screen. PaintFillCommand hands over to PixelFill for the
 * half-block brush; otherwise it gathers the answers in one CellFill. The edit follows the last
 * question, so ESC on the way leaves the cells unfilled.
 */
#include "paint/paint_fill.h"

#include <optional>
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

// Each table answers nothing for ESC.
enum class Half { Upper, Lower };
constexpr OptionKeyOf<std::optional<Half>> kHalfKeys[] = {
    {0x1B, std::nullopt},
    {'U', Half::Upper},
    {'L', Half::Lower},
};
constexpr OptionKeyOf<std::optional<FillWith>> kWithKeys[] = {
    {0x1B, std::nullopt},
    {'C', FillWith::Character},
    {'L', FillWith::Colour},
    {'B', FillWith::Both},
};
constexpr OptionKeyOf<std::optional<RegionRule>> kRegionKeys[] = {
    {0x1B, std::nullopt},
    {'E', RegionRule::SameCell},
    {'L', RegionRule::SameColour},
    {'C', RegionRule::SameCharacter},
};
}  // namespace

// Each cell counts as two pixels, one above the other, numbered from 0 while picture rows count
// from 1. Picture row 3 gives y 4 for its upper half and 5 for its lower.
std::optional<std::string> PaintFill::PixelFill(int row, int col) {
  prompts_.StatusPrompt(kHalfPrompt);
  const std::optional<Half> half = ReadOption(prompts_, kHalfKeys);
  if (!half) return std::nullopt;
  // Over every row and column of the picture, not only those on the screen.
  const int y = (view_.PictureRow(row) - 1) * 2 + (*half == Half::Lower ? 1 : 0);
  const int painted = view_.EditWhole([&](CellGrid picture) {
    HalfBlocks pixels(picture, screen_.Video());
    return FillPixels(pixels, view_.PictureCol(col) - 1, y, state_.ForeColour & 0x0F);
  });
  return "Fill: " + std::to_string(painted) + (painted == 1 ? " pixel" : " pixels") + " painted";
}

std::optional<std::string> PaintFill::PaintFillCommand(int row, int col) {
  if (draw_.Current() == Brush::HalfBlock) return PixelFill(row, col);
  CellFill fill;
  fill.paint.attr = static_cast<uint8_t>(state_.CurrentAttr);
  screen_.SetCursorShape(kHiddenCursor);
  prompts_.StatusPrompt(kWithPrompt);
  const std::optional<FillWith> with = ReadOption(prompts_, kWithKeys);
  if (!with) return std::nullopt;
  fill.with = *with;
  // A fill with colour alone lays no character, so that question is skipped and paint.ch keeps its
  // initial value.
  if (fill.with != FillWith::Colour) {
    const std::optional<uint8_t> ch =
        AskCharacter(screen_, keyboard_, prompts_, sets_, state_.CurrentSet, kCharPrompt);
    if (!ch) return std::nullopt;
    fill.paint.ch = *ch;
    screen_.SetCursorShape(kHiddenCursor);
  }
  prompts_.StatusPrompt(kRegionPrompt);
  const std::optional<RegionRule> region = ReadOption(prompts_, kRegionKeys);
  if (!region) return std::nullopt;
  fill.region = *region;
  // FillCells gets the row and column as view_ numbers them, without the 1 that PixelFill takes
  // off for its pixel positions.
  const int changed = view_.EditWhole([&](CellGrid picture) {
    return FillCells(picture, view_.PictureRow(row), view_.PictureCol(col), fill);
  });
  return "Fill: " + CellCount(changed) + " changed";
}

}  // namespace mosaikon
