#pragma once
#include <optional>

#include "platform/cursor_shape.h"
#include "platform/frame_painter.h"
#include "platform/restore_stack.h"
#include "screen/mouse_event.h"
#include "screen/screen.h"

namespace mosaikon {

// The terminal's strings for the painter, from its description. Needs curses started.
TerminalStrings StringsFromDescription();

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
  // With a palette, it is shown right of the picture on a terminal wide enough for it.
  void Draw(const Screen* screen, CursorShape& shape, const PalettePanel* palette = nullptr);
  // With the picture's rows below the screen's, on the lines under it of a taller terminal.
  void Draw(const Screen* screen, CursorShape& shape, const PalettePanel* palette,
            const RowsBelow& below);
  // How many picture rows below the screen's a frame can show.
  static int LinesBelow();
  // How many picture columns right of the screen's a frame can show, with the palette
  // beside them or without.
  static int ColsRight(bool palette);
  // A mouse report's terminal cell as the screen cell drawn there (as last drawn); a cell
  // beyond the screen's part shown stays beyond the screen. A picture cell shown outside
  // the screen (under it or right of it) is marked outside, its row and column counted on
  // from the screen's; the palette's columns are counted as without the ones right.
  MouseEvent ScreenMouse(MouseEvent e) const;

 private:
  void DrawTooSmall();
  // Picks the part of the screen shown on a terminal smaller than it, so that the cursor is
  // in it; false when that moved and everything must be drawn anew.
  bool FollowCursor(const Screen& screen);
  // Blanks the terminal through curses, which then knows nothing it must redraw itself.
  void StartOver();
  void DrawFrame(const Screen* screen, CursorShape& shape, const PalettePanel* palette,
                 const RowsBelow* below);

  FramePainter frames_;
  FrameView view_{};
  bool shownValid_ = false;
  std::string out_;
};

}  // namespace mosaikon
