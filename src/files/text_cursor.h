#pragma once
#include <cstdint>

#include "files/terminal_state.h"
#include "screen/screen.h"

namespace mosaikon {

// The text cursor is the interpreters' drawing position: clearing the screen and placing
// the cursor move both, so a load goes on from where the editor left it.
class TextCursor {
 public:
  TextCursor(Screen& screen, TerminalState& terminal) : screen_(screen), terminal_(terminal) {}

  // Blanks the whole screen in attr and puts the cursor at the top left.
  void ClearScreen(uint16_t attr);
  // The same in bright white on black.
  void ClearScreenPlain() { ClearScreen(kPlainAttr); }
  // A row or column outside the interpreters' area keeps the old one.
  void SetTextCursor(int row, int col);

 private:
  static constexpr uint16_t kPlainAttr = 15;

  Screen& screen_;
  TerminalState& terminal_;
};

}  // namespace mosaikon
