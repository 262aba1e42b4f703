#pragma once
#include <array>
#include <string>

#include "platform/cursor_shape.h"
#include "platform/restore_stack.h"
#include "screen/cell.h"
#include "screen/screen.h"

namespace mosaikon {

// Draws the cell store on the terminal: glyphs, colours and the cursor. Curses set the
// terminal up and draws the plea for a larger one; the cells are sent from here, only those
// that changed since the last frame, colours only where they change, so that a typed
// character costs a few dozen bytes. Needs curses started.
class ScreenPainter {
 public:
  // The cursor and attributes go back to normal when undo runs.
  explicit ScreenPainter(RestoreStack& undo);

  // The smallest terminal the screen is shown in; a smaller one shows a plea instead.
  static constexpr int kMinRows = 12;
  static constexpr int kMinCols = 40;

  // Whether the terminal is large enough to show the screen, all of it or the part around
  // the cursor.
  bool Usable() const;
  // Everything is drawn anew on the next Draw (after a resize or a shell visit).
  void Invalidate();
  // Shows screen (nothing but a blank terminal while there is none yet), or the plea for a
  // larger terminal.
  void Draw(const Screen* screen, CursorShape& shape);

 private:
  // How an attribute byte is shown: colour numbers (-1 for none) and the modes.
  struct Look {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
  };
  void DrawTooSmall();
  // Picks the part of the screen shown on a terminal smaller than it, so that the cursor is
  // in it; false when that moved and everything must be drawn anew.
  bool FollowCursor(const Screen& screen);
  // Terminal line of a screen row (0-based), or -1 when it is not shown.
  int LineOf(int screenRow) const;
  int LeftOf(int screenRow) const { return screenRow == kScreenRows - 1 ? statusLeft_ : left_; }
  // The dim edge right of and under the screen on a larger terminal.
  void DrawEdge();
  // Blanks the terminal through curses, which then knows nothing it must redraw itself.
  void StartOver();
  void MoveTo(int row, int col);
  void SetLook(const Look& look);
  void PutCell(int row, int col, ScreenCell cell, bool ice);
  void ShowCursor(bool visible);

  // Worked out once, when the terminal is known: how each attribute looks with the blink bit
  // as blink, and as a bright background (iCE colours).
  std::array<Look, 256> looks_{};
  std::array<Look, 256> iceLooks_{};
  std::array<std::string, 16> setFg_;
  std::array<std::string, 16> setBg_;
  std::array<std::string, 256> glyphs_;
  std::string reset_, bold_, blink_, reverse_, cup_, hide_, show_, dim_;
  bool lastCellScrolls_ = false;

  // What the terminal shows now, and where its cursor and attributes are.
  Screen::Page shown_{};
  bool shownValid_ = false;
  bool shownIce_ = false;
  bool tooSmall_ = false;
  Look current_{};
  bool currentKnown_ = false;
  int row_ = -1;  // -1: not known
  int col_ = -1;
  int cursorVisible_ = -1;  // -1: not known
  // The screen's first row and column shown (0-based), and how much of it fits.
  int top_ = 0;
  int left_ = 0;
  int statusLeft_ = 0;
  int lines_ = kScreenRows;
  int cols_ = kScreenCols;
  std::string out_;
};

}  // namespace mosaikon
