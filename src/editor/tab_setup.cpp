/*
 * Lets the user edit the tab stops in a loop that takes one key at a time, changes a stop or the
 * column, and redraws just the part affected. Changes go straight into the caller's array, so Esc
 * keeps them and nothing cancels them. The column counts from 1 and must stay within 1 to
 * kColumns, because the loop uses it less one as an index unchecked.
 */
#include "editor/tab_setup.h"

#include <cstdio>
#include <string>

#include "screen/cell.h"

namespace mosaikon {

namespace {
constexpr uint16_t kTextAttr = 15;
constexpr uint16_t kKeyLetterAttr = 12;
constexpr uint16_t kWordAttr = 14;
constexpr uint16_t kColumnAttr = 3;
constexpr uint8_t kTabLineRow = 12;
constexpr int kColumns = kScreenCols;
constexpr char kLineChar = '\xC4';  // ─
constexpr char kStopMark = '\x1E';  // ▲

// The option words: key letters in one colour, the rest of each word in another.
struct OptionPiece {
  uint8_t col;
  std::string_view text;
  uint16_t attr;
};
// The pieces join up on screen: "S" at 27 and "et" at 28 read as "Set". A word of another length
// means moving the columns after it.
constexpr OptionPiece kOptions[] = {
    {27, "S", kKeyLetterAttr}, {28, "et", kWordAttr},     {31, "C", kKeyLetterAttr},
    {32, "lear", kWordAttr},   {37, "R", kKeyLetterAttr}, {38, "eset", kWordAttr},
    {43, "E", kKeyLetterAttr}, {44, "rase", kWordAttr},   {49, "ESC", kKeyLetterAttr},
    {52, "ape", kWordAttr},
};
}  // namespace

void TabSetupPage::DrawTabLine() {
  // The plain line goes down first, over all columns, so the mark of a cleared stop disappears.
  page_.PrintAt(kTabLineRow, 1, kTextAttr, std::string(kColumns, kLineChar));
  for (int c = 1; c <= kColumns; ++c) {
    if (stops_[static_cast<size_t>(c - 1)]) {
      page_.PrintAt(kTabLineRow, static_cast<uint8_t>(c), kKeyLetterAttr,
                    std::string(1, kStopMark));
    }
  }
}

void TabSetupPage::DrawColumn() {
  char text[40];
  // The fixed two-digit field keeps the text the same length for 1 and 80, so it stays centred in
  // place and covers the old one.
  std::snprintf(text, sizeof text, "Current Column Position (%2d)", col_);
  page_.PrintCentered(20, kColumnAttr, text);
  windows_.WindowSetCursor(kTabLineRow, static_cast<uint8_t>(col_));
}

void TabSetupPage::DrawPage() {
  page_.PrintCentered(7, kTextAttr, "Available Options:");
  for (const OptionPiece& p : kOptions) page_.PrintAt(9, p.col, p.attr, p.text);
  DrawTabLine();
  page_.PrintCentered(17, kTextAttr,
                      "Move Position by Using Arrow Keys [\x11-\x10], ESCape when Finished");
  DrawColumn();
}

void TabSetupPage::TabSetup() {
  page_.Open();
  // Each visit starts at the first column, while the stops stay as they were left.
  col_ = 1;
  DrawPage();
  for (;;) {
    const KeyCode key = keyboard_.GetKey();
    switch (key) {
      case 'S':
      case 's':
        stops_[static_cast<size_t>(col_ - 1)] = true;
        DrawTabLine();
        break;
      case 'C':
      case 'c':
        stops_[static_cast<size_t>(col_ - 1)] = false;
        DrawTabLine();
        break;
      case 'R':
      case 'r':
        // Stops at 10, 20 and so on to 80 replace whatever the user had set.
        DefaultTabStops(stops_);
        DrawTabLine();
        break;
      case 'E':
      case 'e':
        stops_.fill(false);
        DrawTabLine();
        break;
      case key::Left:
        // Left from column 1 comes round to the last column, as Right does the other way.
        col_ = col_ == 1 ? kColumns : col_ - 1;
        DrawColumn();
        break;
      case key::Right:
        col_ = col_ == kColumns ? 1 : col_ + 1;
        DrawColumn();
        break;
      case key::Home:
        col_ = 1;
        DrawColumn();
        break;
      case key::End:
        col_ = kColumns;
        DrawColumn();
        break;
      case key::Esc:
        page_.Close();
        return;
      default:
        break;  // any other key is ignored
    }
  }
}

}  // namespace mosaikon
