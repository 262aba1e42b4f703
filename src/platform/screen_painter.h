#pragma once
#include <array>

#include "platform/cursor_shape.h"
#include "screen/cell.h"
#include "screen/screen.h"

namespace mosaikon {

// Draws the cell store on the terminal through curses: glyphs, colours and the cursor.
// Needs curses started.
class ScreenPainter {
 public:
  ScreenPainter();

  // Whether the terminal is large enough to show the screen.
  bool Usable() const;
  // Everything is drawn anew on the next Draw (after a resize or a shell visit).
  void Invalidate();
  // Shows screen (nothing but a blank terminal while there is none yet), or the plea for a
  // larger terminal.
  void Draw(const Screen* screen, CursorShape& shape);

 private:
  void DrawTooSmall();
  void PutCell(int row, int col, ScreenCell cell);

  int colours_ = 0;
  int pairs_ = 0;
  std::array<bool, 129> pairReady_{};
  bool tooSmall_ = false;
};

}  // namespace mosaikon
