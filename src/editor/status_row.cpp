/*
 * Draws the bottom row of the screen piece by piece: each method writes its own fixed columns, so
 * a change of one value leaves the others alone. The columns from 22 on are shared by the brush of
 * draw mode and the place in a large picture. ShowPictureRow decides between them, the brush
 * coming first, and remembers in rowShown_ whether the slot holds text. The screen place last
 * shown stays in lastRow_ and lastCol_, from which DrawStatusRow and ShowDrawMode fill the slot
 * again without being told the cursor.
 */
#include "editor/status_row.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace mosaikon {

namespace {
constexpr uint16_t kPositionAttr = 12;
constexpr uint16_t kSetNumberAttr = 15;
constexpr uint16_t kSetKeysAttr = 30;
// Between "Learn" (17-21) and "Set:" (34), with a blank before the set.
constexpr int kRowCol = 22;
constexpr size_t kRowWidth = 11;
}  // namespace

void StatusRow::DrawStatusRow() {
  const int row = screen_.Target().rows;
  windows_.SetWindowTextAttr(static_cast<uint16_t>(state_.StatusAttr));
  screen_.FillRect(row, 1, 1, screen_.Target().cols, static_cast<uint16_t>(state_.StatusAttr), ' ');
  windows_.SetWindowTextAttr(kPositionAttr);
  windows_.WindowPrintAt(static_cast<uint8_t>(row), 1, " ( 1, 1)        ");
  if (state_.LearnMode) windows_.WindowPrintAt(static_cast<uint8_t>(row), 17, "Learn");
  // The fill above has wiped the slot, so there is no old text left for ShowPictureRow to blank.
  rowShown_ = false;
  ShowPictureRow(lastRow_);
}

void StatusRow::ShowDrawMode(std::string_view brush) {
  brush_ = brush;
  if (brush_.empty() && rowShown_) {
    screen_.PutText(kScreenRows, kRowCol, kPositionAttr, std::string(kRowWidth, ' '));
    rowShown_ = false;
  }
  ShowPictureRow(lastRow_);
}

// At row 312 of a tall picture of 571 rows, of is "312/571" and alone is "312". For a picture both
// tall and wide the two are the same, as the size is left out.
std::optional<StatusRow::Where> StatusRow::PictureWhere(int row, int col) const {
  // Asked after every key: a picture of one screen has nothing to say, and says it at once.
  if (view_ == nullptr || (!view_->Tall() && !view_->Wide())) return std::nullopt;
  if (!view_->Wide()) {
    std::string r = std::to_string(view_->PictureRow(row));
    std::string of = r + "/" + std::to_string(view_->Height());
    return Where{"Row ", 'R', std::move(of), std::move(r)};
  }
  std::string c = std::to_string(view_->PictureCol(col));
  if (!view_->Tall()) {
    std::string of = c + "/" + std::to_string(view_->Width());
    return Where{"Col ", 'C', std::move(of), std::move(c)};
  }
  std::string at = std::to_string(view_->PictureRow(row)) + "," + c;
  return Where{"At ", '@', at, at};
}

void StatusRow::ShowPictureRow(int row, int col) {
  lastRow_ = row;
  lastCol_ = col;
  const std::optional<Where> where = PictureWhere(row, col);
  if (!brush_.empty()) {
    // "Draw:Half" alone (the brush's word alone where it is longer), or "Half 30/100"
    // beside the place in a larger picture.
    std::string text = brush_.size() + 5 <= kRowWidth ? "Draw:" + brush_ : brush_;
    // The place goes in without its label: "Half 30/100" takes exactly the 11 columns, and one
    // character more would leave the brush alone.
    if (where && brush_.size() + 1 + where->of.size() <= kRowWidth) text = brush_ + " " + where->of;
    // Pads on the left, so the text ends at column 32. The min keeps the unsigned subtraction from
    // wrapping round when the text is longer than the slot, which the substr then cuts.
    text.insert(0, kRowWidth - std::min(kRowWidth, text.size()), ' ');
    screen_.PutText(kScreenRows, kRowCol, kPositionAttr, text.substr(0, kRowWidth));
    rowShown_ = true;
    return;
  }
  if (!where) {
    if (rowShown_)
      screen_.PutText(kScreenRows, kRowCol, kPositionAttr, std::string(kRowWidth, ' '));
    rowShown_ = false;
    return;
  }
  // The longest form that fits: "Row 312/571", "R 312/571", "R312/571", then "Row 312".
  std::string text;
  // "Row 1234/5678" needs 13 columns and becomes "R 1234/5678" with 11. "12345/99999" is too long
  // even behind a bare letter, so "Row 12345" is shown.
  if (where->label.size() + where->of.size() <= kRowWidth) {
    text = where->label + where->of;
  } else if (2 + where->of.size() <= kRowWidth) {
    // The braces make a string of two characters; parentheses would take the letter as a repeat
    // count.
    text = std::string{where->letter, ' '} + where->of;
  } else if (1 + where->of.size() <= kRowWidth) {
    text = where->letter + where->of;
  } else {
    text = where->label + where->alone;
  }
  text.insert(0, kRowWidth - std::min(kRowWidth, text.size()), ' ');
  screen_.PutText(kScreenRows, kRowCol, kPositionAttr, text.substr(0, kRowWidth));
  rowShown_ = true;
}

void StatusRow::ShowPosition(int row, int col) {
  char text[16];
  size_t length = 7;
  if (row >= 0 && row <= 99 && col >= 0 && col <= 99) {
    // Shown after every key: formatted by hand, as "(%2d,%2d)" would.
    const auto digits = [](char* at, int v) {
      at[0] = v >= 10 ? static_cast<char>('0' + v / 10) : ' ';
      at[1] = static_cast<char>('0' + v % 10);
    };
    text[0] = '(';
    digits(text + 1, row);
    text[3] = ',';
    digits(text + 4, col);
    text[6] = ')';
    text[7] = '\0';
  } else {
    const int written = std::snprintf(text, sizeof text, "(%2d,%2d)", row, col);
    // snprintf returns the length it wanted, which may exceed the buffer, or a negative number on
    // failure. The clamp to 0-15 keeps the view below inside text.
    length = static_cast<size_t>(std::clamp(written, 0, static_cast<int>(sizeof text) - 1));
  }
  // Its length known: no count of it after every key.
  screen_.PutText(kScreenRows, 2, kPositionAttr, std::string_view(text, length));
  if (view_ != nullptr) ShowPictureRow(row, col);
}

void StatusRow::ShowColour() {
  screen_.PutText(kScreenRows, 10, static_cast<uint16_t>(state_.CurrentAttr & 0xFF), "Color");
}

// The table is flat, kKeysPerSet characters to a set, and CurrentSet counts from 0: the value 2
// starts at 2 * kKeysPerSet and is shown as "Set:3".
void StatusRow::ShowCharSet() {
  std::string keys;
  for (int k = 0; k < kKeysPerSet; ++k) {
    if (k > 0) keys += ' ';
    keys += std::to_string(k + 1) + '=';
    keys += static_cast<char>(sets_[static_cast<size_t>(state_.CurrentSet * kKeysPerSet + k)]);
  }
  screen_.PutText(kScreenRows, 41, kSetKeysAttr, keys);
  char number[16];
  // The blank at the end wipes the second digit when the number goes from 10 back to 9.
  std::snprintf(number, sizeof number, "Set:%d ", state_.CurrentSet + 1);
  screen_.PutText(kScreenRows, 34, kSetNumberAttr, number);
}

}  // namespace mosaikon
