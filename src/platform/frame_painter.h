#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "paint/palette_panel.h"
#include "picture/rows_below.h"
#include "screen/cell.h"
#include "screen/screen.h"

namespace mosaikon {

// What the painter sends, taken from the terminal's description once. The colour strings
// are already expanded; the others are descriptions' strings, padding left out.
struct TerminalStrings {
  int colours = 0;  // how many the terminal has; fewer than 8 shows the background as reverse
  std::array<std::string, 16> setFg;  // per PC colour, empty where the terminal has none
  std::array<std::string, 16> setBg;
  std::string reset, bold, blink, reverse, cup, hide, show, dim;
  // Moving rows: a scroll region with index and reverse index (once or n times), or
  // inserting and deleting lines (once or n).
  std::string csr, ind, ri, indn, rin, il1, dl1, il, dl;
  // Writing the last cell of the last line scrolls the terminal.
  bool lastCellScrolls = false;
};

// Where the screen sits on the terminal: the terminal's size, how much of the screen fits,
// and the screen's first row and column shown (the status row has a column of its own).
struct FrameView {
  int termLines = kScreenRows;
  int termCols = kScreenCols;
  int rows = kScreenRows;
  int cols = kScreenCols;
  int top = 0;
  int left = 0;
  int statusLeft = 0;
  // Terminal lines between the screen's picture rows and the status row, for the picture
  // rows below the screen's (0: the status row right under them).
  int below = 0;
  // Terminal columns right of the screen's for the picture columns right of them (0: the
  // edge right beside the screen).
  int right = 0;
};

// The bytes that bring a terminal from what it shows to the screen's cells and cursor: only
// the cells that changed, colours only where they change, and rows that moved as a whole
// (Alt-I, Alt-Y, a view that scrolls) moved by the terminal itself. Knows nothing of curses
// beyond its parameter strings, so that what it sends can be played through an emulator.
class FramePainter {
 public:
  explicit FramePainter(TerminalStrings strings, bool moveRows = true);

  const TerminalStrings& Strings() const { return strings_; }
  // The terminal was blanked: normal attributes, the cursor at the top left and of unknown
  // visibility, and every cell of the screen still to be sent.
  void Blanked();
  // Nothing is known any more of the attributes, the cursor or its visibility.
  void ForgetModes();
  // Appends to out what makes the terminal show screen as laid out in view (the same view as
  // the last frame unless Blanked was called since).
  void Paint(const Screen& screen, const FrameView& view, std::string& out);
  // The same, with the palette right of the picture when the terminal is wide enough.
  void Paint(const Screen& screen, const FrameView& view, const PalettePanel& panel,
             std::string& out);
  // The same, with the picture rows below the screen's on the lines view.below gives them,
  // and the picture columns right of them in the columns view.right gives them.
  void Paint(const Screen& screen, const FrameView& view, const PalettePanel* panel,
             const RowsBelow& below, std::string& out);
  // Bytes that put the attributes and the cursor back as they were found.
  std::string Restore() const;

 private:
  // How an attribute byte is shown: colour numbers (-1 for none) and the modes.
  struct Look {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
  };
  // Terminal line of a screen row (0-based), or none when it is not shown.
  std::optional<int> LineOf(int screenRow) const;
  int LeftOf(int screenRow) const {
    return screenRow == kScreenRows - 1 ? view_.statusLeft : view_.left;
  }
  // The dim edge right of and under the screen on a larger terminal; EdgeAt one line of it.
  void DrawEdge();
  void EdgeAt(int line);
  // The terminal column of the edge: right of the screen and the columns beside it.
  int EdgeCol() const { return kScreenCols + view_.right; }
  // The picture columns right of screen row r (0-based) on its line; known: the terminal
  // shows what shownBeside_ says there.
  void PaintBeside(int r, int line, const RowsBelow& below, bool known);
  // Finds runs of picture rows that moved and has the terminal move them; whether it
  // worked out the hashes of the lines as they are to be shown.
  bool MoveRows(const Screen::Page& cells);
  bool CanMove(int by) const;
  // Content of terminal lines [top, bottom] moves by lines (up when negative).
  void SendMove(int top, int bottom, int by);
  void Scroll(const std::string& once, const std::string& times, int n);
  // A parameter string expanded with a and b, appended to the frame.
  void AppendExpanded(const std::string& format, int a, int b = 0);
  void MoveTo(int row, int col);
  void SetLook(const Look& look);
  void PutCell(int row, int col, ScreenCell cell, bool ice);
  // A cell of rows 1-24 or below them at screen column col: right of a narrow picture the
  // edge (on the column next to its last) or nothing, in the terminal's own colours.
  void PutPictureCell(int line, int row, int col, int termCol, ScreenCell cell, bool ice);
  void PutOutside(int line, int col, bool edge);
  void ShowCursor(bool visible);
  void PaintFrame(const Screen& screen, const FrameView& view, const PalettePanel* panel,
                  const RowsBelow* below, std::string& out);
  void PaintBelow(const RowsBelow& below);
  int StatusLine() const { return view_.rows - 1 + view_.below; }
  void PaintPanel(const PalettePanel& panel);
  bool PanelFits() const {
    return view_.termCols >= PalettePanel::kTerminalCols + view_.right &&
           view_.termLines >= kScreenRows;
  }

  TerminalStrings strings_;
  bool moveRows_;
  // Worked out once: how each attribute looks with the blink bit as blink, and as a bright
  // background (iCE colours).
  std::array<Look, 256> looks_{};
  std::array<Look, 256> iceLooks_{};
  std::array<std::string, 256> glyphs_;

  // What the terminal shows now, and where its cursor and attributes are.
  FrameView view_{};
  Screen::Page shown_{};
  // Rows whose shown cells are not known (lines a move brought in blank).
  std::array<bool, kScreenRows> rowUnknown_{};
  // Hashes of rows as shown, where the last frame worked them out, over the columns
  // [hashLeft_, hashLeft_ + hashCols_).
  std::array<uint64_t, kScreenRows> shownHash_{};
  std::array<bool, kScreenRows> shownHashKnown_{};
  int hashLeft_ = -1;
  int hashCols_ = -1;
  bool shownValid_ = false;
  bool shownIce_ = false;
  Look current_{};
  bool currentKnown_ = false;
  int row_ = -1;  // -1: not known
  int col_ = -1;
  std::optional<bool> cursorVisible_;  // none: not known
  // How many screen columns the terminal shows the picture in (RowsBelow::shown).
  int pictureCols_ = kScreenCols;
  // The areas windows cover (RowsBelow::covered), as the terminal shows them.
  std::vector<Block> covered_;
  // The palette as the terminal shows it, where known.
  PalettePanel shownPanel_{};
  std::array<bool, PalettePanel::kRows> panelLineUnknown_{};
  // The lines below the screen's as the terminal shows them: how many picture rows, then
  // the edge under them; their cells where known.
  int shownBelowRows_ = -1;  // -1: not known
  std::vector<ScreenCell> shownBelow_;
  // The columns right of rows 1-24 as the terminal shows them, view_.right a row; a row
  // not known (rowUnknown_) is not known there either.
  std::vector<ScreenCell> shownBeside_;
  std::string* out_ = nullptr;
  // The last few expansions: a frame asks for the same positions and regions again.
  struct Expansion {
    std::string format;
    int a = 0;
    int b = 0;
    std::string text;
  };
  std::array<Expansion, 8> expansions_{};
  size_t nextExpansion_ = 0;
};

}  // namespace mosaikon
