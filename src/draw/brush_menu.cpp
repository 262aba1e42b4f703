/*
 * Runs a modal window that lists the entries of kBrushes and, below them, the shared brush
 * options, and gives back the brush picked. The window is drawn once; after that one loop reads
 * keys and mouse reports, moves the highlight or redraws the option rows, and ends on a choice,
 * Esc or a click outside. Option changes are written straight into the caller's BrushOptions, so
 * they stay even when Esc ends the menu. The drawing helpers work on the current window, so they
 * need the menu open.
 */
#include "draw/brush_menu.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace mosaikon {

namespace {
constexpr uint16_t kBoxAttr = 0x1F, kFrameAttr = 0x1E, kKeyAttr = 0x1E, kChosenAttr = 0x30;
constexpr uint16_t kSingleLine = 1;
constexpr uint16_t kMenuId = 26;
constexpr int kItems = static_cast<int>(std::size(kBrushes));
constexpr uint8_t kFirstItemRow = 2;
constexpr uint8_t kWidth = 30;
constexpr uint8_t kItemWidth = kWidth - 4;
// The options under the brushes, a blank row between.
constexpr uint8_t kSizeRow = kFirstItemRow + kItems + 1;
constexpr uint8_t kMirrorRow = kSizeRow + 1;
constexpr uint8_t kAxisRow = kSizeRow + 2;
// Follows the length of kBrushes: nine brushes take rows 2 to 10, the options rows 12 to 14 and
// the Esc line row 16, in a height of 18.
constexpr uint8_t kHeight = kItems + 9;

// The fixed width wipes what a longer text left behind: without it, "Mirror drawing on" over "off"
// would keep the last f.
std::string Padded(std::string text) {
  text.resize(kItemWidth - 4, ' ');
  return text;
}
}  // namespace

void BrushMenu::ShowOptions(const BrushOptions& options) {
  const std::string side = std::to_string(options.size);
  windows_.SetWindowTextAttr(kBoxAttr);
  windows_.WindowPrintAt(kSizeRow, 5, Padded("Size " + side + " x " + side));
  windows_.WindowPrintAt(kMirrorRow, 5,
                         Padded(std::string("Mirror drawing ") + (options.mirror ? "on" : "off")));
  windows_.WindowPrintAt(
      kAxisRow, 5,
      Padded(options.mirrorCol ? "About column " + std::to_string(*options.mirrorCol)
                               : std::string("About the middle")));
}

// item counts from 0 and window rows from 1, hence the - 1. Just the attributes change, so the
// text need not be printed again.
void BrushMenu::Highlight(int item, bool on) {
  const WindowRecord& w = windows_.CurrentWindow();
  screen_.FillAttr(w.innerTop + kFirstItemRow - 1 + item, w.innerLeft + 1, 1, kItemWidth,
                   on ? kChosenAttr : kBoxAttr);
}

std::optional<Brush> BrushMenu::Choose(std::optional<Brush> current, BrushOptions& options,
                                       int cursorCol) {
  windows_.SetWindowFlags(0);
  windows_.OpenWindow(0, 0, kHeight, kWidth, kBoxAttr, kFrameAttr, kSingleLine, kMenuId);
  screen_.SetCursorShape(kHiddenCursor);
  windows_.SetWindowTextAttr(kKeyAttr);
  windows_.WindowPrintCentered(1, "Draw with");
  for (int i = 0; i < kItems; ++i) {
    const auto row = static_cast<uint8_t>(kFirstItemRow + i);
    windows_.SetWindowTextAttr(kKeyAttr);
    windows_.WindowPrintAt(row, 3, std::string(1, kBrushes[i].key));
    windows_.SetWindowTextAttr(kBoxAttr);
    windows_.WindowPrintAt(row, 5, kBrushes[i].name);
  }
  windows_.SetWindowTextAttr(kKeyAttr);
  windows_.WindowPrintAt(kSizeRow, 2, "-+");
  windows_.WindowPrintAt(kMirrorRow, 3, "M");
  windows_.WindowPrintAt(kAxisRow, 3, "A");
  ShowOptions(options);
  windows_.SetWindowTextAttr(kBoxAttr);
  windows_.WindowPrintAt(static_cast<uint8_t>(kAxisRow + 2), 3, "Esc  Leave draw mode");

  // With no current brush the highlight starts on the first entry.
  int item = 0;
  for (int i = 0; i < kItems; ++i) {
    if (current && kBrushes[i].brush == *current) item = i;
  }
  Highlight(item, true);
  std::optional<int> chosen;
  for (;;) {
    const KeyCode key = keyboard_.GetKeyOrMouse();
    if (key == key::Esc) break;
    if (key == key::Enter) {
      chosen = item;
      break;
    }
    if (key == key::Up || key == key::Down) {
      Highlight(item, false);
      // Up adds kItems - 1 rather than subtracting 1, so the remainder stays at 0 or above: from
      // item 0, (0 + 8) % 9 gives 8, the last.
      item = (item + (key == key::Up ? kItems - 1 : 1)) % kItems;
      Highlight(item, true);
      continue;
    }
    const int typed = std::toupper(CharOf(key));
    const bool smaller = key == key::Left || typed == '-';
    // On a US keyboard = is the + key without Shift.
    const bool larger = key == key::Right || typed == '+' || typed == '=';
    if (smaller || larger) {
      options.size = std::clamp(options.size + (larger ? 1 : -1), 1, BrushOptions::kMaxSize);
      ShowOptions(options);
      continue;
    }
    // Tested before the brush letters below; no entry of kBrushes may use M or A as its key, or it
    // could not be typed.
    if (typed == 'M' || typed == 'A') {
      if (typed == 'M') options.mirror = !options.mirror;
      if (typed == 'A')
        options.mirrorCol = options.mirrorCol ? std::nullopt : std::optional<int>(cursorCol);
      ShowOptions(options);
      continue;
    }
    if (key == key::Mouse) {
      const MouseEvent& e = keyboard_.Mouse();
      if (!e.Is(MouseAction::Press, MouseButton::Left)) continue;
      const WindowRecord& w = windows_.CurrentWindow();
      // The inverse of the row sum in Highlight: a click on the first brush's row gives 0.
      const int i = e.row - (w.innerTop + kFirstItemRow - 1);
      const bool inside = e.col >= w.innerLeft && e.col < w.innerLeft + w.innerWidth;
      if (inside && (i == kMirrorRow - kFirstItemRow || i == kAxisRow - kFirstItemRow)) {
        // Pushed back as a letter, so that click and key share the one branch above that changes
        // the option.
        keyboard_.Unread(i == kMirrorRow - kFirstItemRow ? 'm' : 'a');  // as its key
        continue;
      }
      if (inside && i >= 0 && i < kItems) chosen = i;
      if (inside && !chosen) continue;  // the title or the frame
      break;                            // an item, or outside the menu
    }
    for (int i = 0; i < kItems; ++i) {
      if (typed != 0 && kBrushes[i].key == typed) chosen = i;
    }
    if (chosen) break;
  }
  windows_.CloseWindow();
  if (!chosen) return std::nullopt;
  return kBrushes[*chosen].brush;
}

}  // namespace mosaikon
