#include "platform/shell_hand_over.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "platform/cp437.h"
#include "platform/plain_shell_runner.h"
#include "platform/terminal_output.h"

namespace mosaikon {

void ShellHandOver::Run(const std::string& program) {
  def_prog_mode();
  endwin();
  // The shell gets the normal screen: the lines put up for it above the cursor go there too.
  if (screen_ != nullptr) {
    std::string intro;
    for (int row = 1; row < screen_->CursorRow() && row <= kScreenRows; ++row) {
      std::string line = screen_->ReadText(row, 1, kScreenCols);
      line.erase(line.find_last_not_of(' ') + 1);
      intro += Cp437ToUtf8(line) + "\r\n";
    }
    WriteAll(intro);
  }
  RunProgramAndWait(program);
  reset_prog_mode();
}

}  // namespace mosaikon
