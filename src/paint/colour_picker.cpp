/*
 * Lets the user pick a colour from the picture, by cursor or by mouse, or start typing one. Pick
 * loops: it offers a colour on the status row through Offer, reads one key or click, and either
 * returns or moves the cursor and offers again. The position in row_ and col_ decides which cell's
 * attribute is offered once no colour from the caller stands.
 */
#include "paint/colour_picker.h"

#include <algorithm>

#include "screen/cell_steps.h"

namespace mosaikon {

namespace {
constexpr std::string_view kKeys = "? [Enter] Arrows/Click: pick  0-9: type [ESC]";

// What shows the part on the status row, in the colour offered: the foreground as blocks,
// the background as blanks, both as letters.
std::string_view SampleOf(ColourPart part) {
  switch (part) {
    case ColourPart::Foreground:
      return "\xDB\xDB";
    case ColourPart::Background:
      return "  ";
    case ColourPart::Attribute:
      break;
  }
  return "Aa";
}

bool IsDigit(KeyCode key) {
  return key >= '0' && key <= '9';
}
}  // namespace

std::string ColourWords(ColourPart part, uint8_t attr, bool ice) {
  const int fore = attr & 0x0F;
  const bool blink = (attr & 0x80) != 0;
  // With iCE colours the blink bit is the bright half of the background.
  const int back = ice ? attr >> 4 : (attr >> 4) & 0x07;
  switch (part) {
    case ColourPart::Foreground:
      return "foreground " + std::to_string(fore);
    case ColourPart::Background:
      return "background " + std::to_string(back);
    case ColourPart::Attribute:
      break;
  }
  // Attribute 0x9E reads "color 30 on 1" with blinking, where 16 is added to the foreground, and
  // "color 14 on 9" with iCE colours.
  return "color " + std::to_string(blink && !ice ? fore + 16 : fore) + " on " +
         std::to_string(back);
}

void ColourPicker::Offer(std::string_view lead, ColourPart part, bool ice, uint8_t attr,
                         std::string_view name) {
  std::string text = std::string(lead) + " " + ColourWords(part, attr, ice);
  if (!name.empty()) text += " (" + std::string(name) + ")";
  text += " ";
  // The prompt's text starts at column 2, so after 20 characters the sample stands at 22. This is
  // measured before the sample is appended.
  const auto sampleCol = static_cast<int>(2 + text.size());
  const std::string_view sample = SampleOf(part);
  text += std::string(sample);
  text += kKeys;
  prompts_.StatusPrompt(text);
  // The sample is coloured after the prompt is drawn, as its text is part of that prompt.
  screen_.FillAttr(kPromptRow, sampleCol, 1, static_cast<int>(sample.size()), attr);
  screen_.SetCursor(row_, col_);
  screen_.SetCursorShape(screen_.Video().underlineShape);
}

ColourPick ColourPicker::Pick(std::string_view lead, ColourPart part, bool ice,
                              std::optional<uint8_t> offered, std::string_view offeredName) {
  row_ = std::clamp(row_, 1, kPictureRows);
  // std::clamp needs cols_ to be at least 1.
  col_ = std::clamp(col_, 1, cols_);
  for (;;) {
    const uint8_t attr = offered.value_or(CellAttr());
    Offer(lead, part, ice, attr, offered ? offeredName : std::string_view{});
    const KeyCode key = keyboard_.GetKeyOrMouse();
    if (key == key::Mouse) {
      const MouseEvent& e = keyboard_.Mouse();
      if (!e.Is(MouseAction::Press, MouseButton::Left) || e.outside || e.row > kPictureRows ||
          e.col > cols_) {
        continue;
      }
      row_ = e.row;
      col_ = e.col;
      // A click takes the colour of the cell clicked, even while the caller's colour is on offer.
      return {ColourPick::End::Taken, CellAttr()};
    }
    if (key == key::Enter) return {ColourPick::End::Taken, attr};
    if (key == key::Esc) return {ColourPick::End::Escape};
    if (IsDigit(key)) {
      // The digit is put back so that whoever reads the typed number gets it as the first key.
      keyboard_.Unread(key);
      return {ColourPick::End::Typed};
    }
    const int row = row_;
    const int col = col_;
    if (!StepOverCells(key, row_, col_, cols_)) continue;  // not an answer
    // Once the cursor has moved, the colour offered is the one under it.
    if (row != row_ || col != col_) offered.reset();
  }
}

}  // namespace mosaikon
