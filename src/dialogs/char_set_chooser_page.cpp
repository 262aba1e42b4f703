/*
 * Draws a page listing the function-key sets and lets the user pick the current one. The fixed
 * texts and one row per set are printed once; after that only the marker beside the rows is
 * redrawn as the choice moves. The choice lives in a local index from 0 and reaches the editor
 * state after the page is closed.
 */
#include "dialogs/char_set_chooser_page.h"

#include <cstdio>
#include <string>

namespace mosaikon {

namespace {
constexpr uint16_t kTitleAttr = 14;
constexpr uint16_t kTableAttr = 15;
constexpr uint8_t kTableCol = 15;
constexpr int kFirstSetRow = 5;  // set 1
constexpr uint8_t kMarkerCol = 62;
constexpr std::string_view kMarker = "<-- Current";
// As wide as kMarker, so that printing it wipes the marker out completely.
constexpr std::string_view kNoMarker = "           ";

struct PageText {
  uint8_t row;
  uint8_t col;  // 0: centred
  uint16_t attr;
  std::string_view text;
};
constexpr PageText kPage[] = {
    {1, 0, kTitleAttr, "Extended Character Set Special Function Key Symbols"},
    {3, kTableCol, kTableAttr, "       F1  F2  F3  F4  F5  F6  F7  F8  F9  F10"},
    {4, kTableCol, kTableAttr, "  Set"},
    {9, 1, kTitleAttr, "ALT (F1-F10)"},
    {17, 1, kTitleAttr, "CTRL (F1-F5)"},
    {21, 0, kTitleAttr, "Use Arrow Keys to Select - Any Key to Return"},
};

// The bracket grouping sets 1-10 (Alt) and 11-15 (Ctrl): corners at each group's ends.
uint8_t Bracket(int set) {
  if (set == 1 || set == 11) return 0xDA;
  if (set == 10 || set == 15) return 0xC0;
  return 0xB3;
}

// Bracket, number in three columns, four blanks, the ten characters three blanks apart.
std::string SetRow(const CharSetTable& sets, int set) {
  char number[8];
  std::snprintf(number, sizeof number, "%3d", set);
  std::string row(1, static_cast<char>(Bracket(set)));
  row += number;
  row += "    ";
  for (int k = 0; k < kKeysPerSet; ++k) {
    if (k > 0) row += "   ";
    // The table is flat, ten characters a set: set 2 begins at index 10.
    row += static_cast<char>(sets[static_cast<size_t>((set - 1) * kKeysPerSet + k)]);
  }
  return row;
}

// Takes the index from 0, not the set number shown: index 0 is row 5, index 14 row 19.
uint8_t RowOf(int setIndex) {
  return static_cast<uint8_t>(kFirstSetRow + setIndex);
}
}  // namespace

void CharSetChooserPage::ShowMarker(int set, bool shown) {
  page_.PrintAt(RowOf(set), kMarkerCol, kTitleAttr, shown ? kMarker : kNoMarker);
}

void CharSetChooserPage::CharSetChooser() {
  page_.Open();
  screen_.SetCursorShape(kHiddenCursor);
  for (const PageText& t : kPage) {
    if (t.col == 0) {
      page_.PrintCentered(t.row, t.attr, t.text);
    } else {
      page_.PrintAt(t.row, t.col, t.attr, t.text);
    }
  }
  for (int set = 1; set <= kCharSets; ++set) {
    page_.PrintAt(RowOf(set - 1), kTableCol, kTableAttr, SetRow(sets_, set));
  }

  int s = state_.CurrentSet;
  ShowMarker(s, true);
  for (;;) {
    const KeyCode key = keyboard_.GetKeyOrMouse();
    if (key == key::Mouse) {
      const MouseEvent& e = keyboard_.Mouse();
      // A click on row 7 gives index 2, the third set. The column is not looked at, so the whole
      // row counts.
      const int set = e.row - kFirstSetRow;
      // Other mouse events, and clicks beside the list, neither choose a set nor close the page.
      if (!e.Is(MouseAction::Press, MouseButton::Left) || set < 0 || set >= kCharSets) continue;
      s = set;
      break;
    }
    if (key != key::Down && key != key::Up) break;
    ShowMarker(s, false);
    if (key == key::Down) {
      // Both ends wrap: Down on the last set goes to the first, Up on the first to the last.
      s = s == kCharSets - 1 ? 0 : s + 1;
    } else {
      s = s == 0 ? kCharSets - 1 : s - 1;
    }
    ShowMarker(s, true);
  }
  page_.Close();
  // Every way out of the loop ends here, so ESC too keeps the marked set.
  state_.CurrentSet = static_cast<int16_t>(s);
  screen_.SetCursorShape(kTopLineCursor);
}

}  // namespace mosaikon
