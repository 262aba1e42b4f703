/*
 * Fills a full-screen page with the list of commands and waits for a key. The texts sit in
 * constant tables that carry their own screen rows, and QuickReference prints them over the opened
 * page, then adds the line on the ANSI reading, the one part that depends on its argument. The
 * cursor is hidden while the page is up and given a shape again before the page closes. As the
 * rows are fixed numbers, a new entry needs a row that no other table or line uses.
 */
#include "dialogs/quick_reference_page.h"

#include <string>

namespace mosaikon {

namespace {
constexpr uint16_t kTitleAttr = 30;  // yellow on blue
constexpr uint16_t kKeyAttr = 15;
constexpr uint16_t kWorks = 14;
constexpr uint16_t kDim = 1;  // keys the editor does not act on

// The title box, in the double-line characters of code page 437.
constexpr std::string_view kTitle = "\xBA MOSAIKON v1.0 - Quick Reference Command Guide \xBA";
// The title has one byte per character, so its size is its width on screen; the two corners take
// the place of its side bars.
std::string BoxEdge(char left, char right) {
  return left + std::string(kTitle.size() - 2, '\xCD') + right;
}

// Each half has its own text colour, so a dimmed command can stand beside a working one. The key
// names are printed in kKeyAttr either way.
struct CommandRow {
  uint8_t row;
  std::string_view leftKey, leftText;
  uint16_t leftAttr;
  std::string_view rightKey, rightText;
  uint16_t rightAttr;
};
constexpr CommandRow kCommands[] = {
    {8, "Alt-A", "Change Text Color Attributes", kWorks, "Alt-N", "Ruler", kWorks},
    {9, "Alt-B", "Block Action Commands", kWorks, "Alt-O", "Use AVATAR Scrolling", kDim},
    {10, "Alt-C", "Clear Current Screen", kWorks, "Alt-P", "Paint/Fill Commands", kWorks},
    {11, "Alt-D", "Default Screen Color", kWorks, "Alt-Q", "Redraw Screen (animator)", kDim},
    {12, "Alt-E", "Picture Information (SAUCE)", kWorks, "Alt-R", "Restore Current Line", kWorks},
    {13, "Alt-F", "Function Key Sets Available", kWorks, "Alt-S", "Save Screen", kWorks},
    {14, "Alt-G", "Global Commands", kWorks, "Alt-T", "Tab Setup", kWorks},
    {15, "Alt-H", "Help", kWorks, "Alt-U", "Use Colors under Cursor", kWorks},
    {16, "Alt-I", "Insert a Line", kWorks, "Alt-V", "View a Screen (not load)", kWorks},
    {17, "Alt-J", "Animation Mode Toggle/Option", kDim, "Alt-W", "Edit Character (animator)", kDim},
    {18, "Alt-K", "Delete a File", kWorks, "Alt-X", "Exit Mosaikon", kWorks},
    {19, "Alt-L", "Load Screen (Tab: File List)", kWorks, "Alt-Y", "Delete Current Line", kWorks},
    {20, "Alt-M", "Draw Mode: Brush Menu", kWorks, "Alt-Z", "Redo (Undo is Alt-Backspace)", kWorks},
};
// A left text has columns 9 to 38, 30 characters, before the right key begins; a longer one would
// be partly overwritten, as the right half is printed after it.
constexpr uint8_t kLeftKeyCol = 2, kLeftTextCol = 9, kRightKeyCol = 39, kRightTextCol = 46;

struct GroupRow {
  uint8_t row;
  std::string_view leftKey, leftText, rightKey, rightText;
};
// These rows lie around the command table, which takes 8 to 20: two above it and two below.
constexpr GroupRow kGroups[] = {
    {5, "Shift-F1", "Find, F2 Next, F3 Previous", "Shift-F4", "Go to Row,Col, F5 Save Again"},
    {7, "Shift-F6", "Brush Smaller, F7 Larger", "Shift-F8", "Mirror Drawing On/Off"},
    {22, "Alt-(0-9)", "Macro Key Sequences", "Alt-F(1-10)", "Select Character Sets 1 to 10"},
    {23, "Alt-=", "Toggle Macro Learn Mode", "Ctrl-F(1-5)", "Select Character Sets 11 to 15"},
};
// Further right than in the command table, because the keys are longer: "Alt-F(1-10)" fills
// columns 39 to 49, so its text starts at 51.
constexpr uint8_t kGroupLeftTextCol = 12, kGroupRightTextCol = 51;

// What the mouse does, under the commands (in draw mode it draws with the brush).
constexpr uint8_t kMouseRow = 21;
constexpr std::string_view kMouseText =
    "Click Places Cursor  Drag Marks Block  Alt-Click Fills  Wheel Scrolls";
}  // namespace

void QuickReferencePage::QuickReference(const AnsiReading& reading) {
  page_.Open();
  screen_.SetCursorShape(kHiddenCursor);
  page_.PrintAt(2, 2, kTitleAttr, BoxEdge('\xC9', '\xBB'));
  page_.PrintAt(3, 2, kTitleAttr, kTitle);
  page_.PrintAt(4, 2, kTitleAttr, BoxEdge('\xC8', '\xBC'));
  page_.PrintAt(6, 2, kWorks, "The following command are available:");
  for (const CommandRow& c : kCommands) {
    page_.PrintAt(c.row, kLeftKeyCol, kKeyAttr, c.leftKey);
    page_.PrintAt(c.row, kLeftTextCol, c.leftAttr, c.leftText);
    page_.PrintAt(c.row, kRightKeyCol, kKeyAttr, c.rightKey);
    page_.PrintAt(c.row, kRightTextCol, c.rightAttr, c.rightText);
  }
  page_.PrintAt(kMouseRow, kLeftKeyCol, kKeyAttr, "Mouse");
  page_.PrintAt(kMouseRow, kLeftTextCol, kWorks, kMouseText);
  for (const GroupRow& g : kGroups) {
    page_.PrintAt(g.row, kLeftKeyCol, kKeyAttr, g.leftKey);
    page_.PrintAt(g.row, kGroupLeftTextCol, kWorks, g.leftText);
    page_.PrintAt(g.row, kRightKeyCol, kKeyAttr, g.rightKey);
    page_.PrintAt(g.row, kGroupRightTextCol, kWorks, g.rightText);
  }
  // Decides only the wording: the hint names the switch that Alt-E offers from the present
  // reading.
  const bool standard = reading.name == kStandardReading.name;
  page_.PrintAt(
      24, kLeftKeyCol, kWorks,
      "ANSI reading: " + std::string(reading.name) +
          (standard ? " (Alt-E switches back)" : " (Alt-E switches to the standard one)"));
  page_.PrintCentered(kScreenRows, kWorks, "Press Any Key to Return to Edit Mode");

  // The character is ignored; the call is there to hold the page until a key comes.
  prompts_.ReadKeyChar();
  screen_.SetCursorShape(kTopLineCursor);
  page_.Close();
}

}  // namespace mosaikon
