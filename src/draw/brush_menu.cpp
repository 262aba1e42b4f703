/*
 * Shows the brushes in a window and returns the one picked by letter, arrows and Enter, or mouse.
 * The rows, the height and the key matching all follow kBrushes, so a new entry there appears here
 * by itself, provided its key is an unused capital letter. Every way out of the loop passes the
 * one CloseWindow call.
 */
#include "draw/brush_menu.h"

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
// With nine brushes this is 14: two frame rows, the title, nine items, a blank row and the Esc
// line.
constexpr uint8_t kHeight = kItems + 5;
}  // namespace

// item counts from 0, so item 0 lies on window row 2. Only attributes change, and the text stays.
void BrushMenu::Highlight(int item, bool on) {
  const WindowRecord& w = windows_.CurrentWindow();
  screen_.FillAttr(w.innerTop + kFirstItemRow - 1 + item, w.innerLeft + 1, 1, kItemWidth,
                   on ? kChosenAttr : kBoxAttr);
}

std::optional<Brush> BrushMenu::Choose(std::optional<Brush> current) {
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
  windows_.WindowPrintAt(static_cast<uint8_t>(kFirstItemRow + kItems + 1), 3,
                         "Esc  Leave draw mode");

  // Without a current brush the highlight starts on the first item.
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
      // Going up adds kItems - 1 rather than subtracting 1, so the remainder never turns negative:
      // from 0, (0 + 8) % 9 gives 8, the last item.
      item = (item + (key == key::Up ? kItems - 1 : 1)) % kItems;
      Highlight(item, true);
      continue;
    }
    if (key == key::Mouse) {
      const MouseEvent& e = keyboard_.Mouse();
      if (!e.Is(MouseAction::Press, MouseButton::Left)) continue;
      const WindowRecord& w = windows_.CurrentWindow();
      // The reverse of the row sum in Highlight: a click on the first item's row gives 0.
      const int i = e.row - (w.innerTop + kFirstItemRow - 1);
      const bool inside = e.col >= w.innerLeft && e.col < w.innerLeft + w.innerWidth;
      if (inside && i >= 0 && i < kItems) chosen = i;
      if (inside && !chosen) continue;  // the title or the frame
      break;                            // an item, or outside the menu
    }
    // The keys in kBrushes are capitals, so small letters are raised to match. An extended key has
    // character 0 and must match nothing.
    const int c = std::toupper(CharOf(key));
    for (int i = 0; i < kItems; ++i) {
      if (c != 0 && kBrushes[i].key == c) chosen = i;
    }
    if (chosen) break;
  }
  windows_.CloseWindow();
  if (!chosen) return std::nullopt;
  return kBrushes[*chosen].brush;
}

}  // namespace mosaikon
