#include "dialogs/quit_menu.h"

#include <string>

#include "dialogs/banner.h"
#include "screen/program_exit.h"

namespace mosaikon {

namespace {
constexpr uint8_t kBoxHeight = 5, kBoxWidth = 40;
constexpr uint16_t kBoxAttr = 0x1F, kFrameAttr = 0x1E;
constexpr uint16_t kSingleLine = 1;
constexpr uint16_t kDialogId = 1;

// The box's line, one text after another from window row 2, column 4.
struct BoxText {
  uint16_t attr;
  std::string_view text;
};
constexpr BoxText kBoxLine[] = {
    {0x12, "Quit Mosaikon: "},
    {0x0C, " Yes "},  // chosen at the start
    {0x1F, " No  -Shell- "},
};

constexpr uint16_t kFinalAttr = 7;
}  // namespace

void QuitMenu::QuitDialog(const std::function<bool()>& mayEnd) {
  windows_.SetWindowFlags(0);
  windows_.OpenWindow(0, 0, kBoxHeight, kBoxWidth, kBoxAttr, kFrameAttr, kSingleLine, kDialogId);
  screen_.SetCursorShape(kHiddenCursor);
  windows_.WindowGoto(2, 4);
  for (const BoxText& t : kBoxLine) screen_.PutTextAtOutput(t.attr, t.text);

  const QuitChoice choice = chooser_.ChooseQuitItem();

  windows_.CloseWindow();
  screen_.SetCursorShape(screen_.Video().underlineShape);
  if (choice == QuitChoice::Yes && (!mayEnd || mayEnd())) EndProgram();
  if (choice == QuitChoice::Shell) shell_.DosShell();
}

void QuitMenu::EndProgram() {
  cursor_.ClearScreenPlain();
  windows_.SetWindowTextAttr(kFinalAttr);
  screen_.FillRect(1, 1, screen_.Target().rows, screen_.Target().cols, kFinalAttr, ' ');
  windows_.WindowPrintCentered(1, kBannerLine);
  windows_.WindowSetCursor(4, 1);
  // The terminal is given back before these lines are printed, so the user still sees them.
  throw ProgramExit(1, {std::string(kBannerLine)});
}

}  // namespace mosaikon
