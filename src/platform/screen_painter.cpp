#include "platform/screen_painter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

#include "platform/palette.h"
#include "platform/terminal_output.h"

namespace mosaikon {

namespace {

// A capability the terminal lacks becomes an empty string, which callers test for.
std::string Cap(const char* name) {
  return WithoutPadding(Capability(name).value_or(""));
}

std::string Expand(const std::string& format, int value) {
  if (format.empty()) return {};
  // The result lies in a buffer of the library's that later calls reuse, so it is turned into a
  // string at once.
  const char* s = tiparm(format.c_str(), value);
  return s != nullptr ? WithoutPadding(s) : std::string();
}

}  // namespace

TerminalStrings StringsFromDescription() {
  TerminalStrings s;
  int colours = 0;
  if (has_colors()) {
    start_color();
    colours = COLORS;
  }
  const std::string setaf = Cap("setaf");
  const std::string setab = Cap("setab");
  // Without both strings no colour can be set; 7 is below every threshold in the loop, so setFg
  // and setBg stay unfilled.
  if (setaf.empty() || setab.empty()) colours = std::min(colours, 7);
  s.colours = colours;
  for (int pc = 0; pc < 16; ++pc) {
    if (colours >= 8)
      s.setFg[static_cast<size_t>(pc)] = Expand(setaf, ColourFor(pc, colours).index);
    // Eight colours have no bright backgrounds, so entries 8 to 15 are left unfilled there.
    if (colours >= 8 && (pc < 8 || colours >= 16)) {
      s.setBg[static_cast<size_t>(pc)] = Expand(setab, ColourFor(pc, colours).index);
    }
  }
  s.reset = Cap("sgr0");
  s.bold = Cap("bold");
  s.blink = Cap("blink");
  s.reverse = Cap("rev");
  s.cup = Cap("cup");
  s.hide = Cap("civis");
  s.show = Cap("cnorm");
  s.dim = Cap("dim");
  s.csr = Cap("csr");
  s.ind = Cap("ind");
  s.ri = Cap("ri");
  s.indn = Cap("indn");
  s.rin = Cap("rin");
  s.il1 = Cap("il1");
  s.dl1 = Cap("dl1");
  s.il = Cap("il");
  s.dl = Cap("dl");
  // Writing the last cell scrolls a terminal that wraps at once.
  s.lastCellScrolls = tigetflag("am") == 1 && tigetflag("xenl") != 1;
  return s;
}

ScreenPainter::ScreenPainter(RestoreStack& undo) : frames_(StringsFromDescription()) {
  undo.Push([this] { WriteAll(frames_.Restore()); });
}

bool ScreenPainter::Usable() const {
  return LINES >= kMinRows && COLS >= kMinCols;
}

MouseEvent ScreenPainter::ScreenMouse(MouseEvent e) const {
  const FrameView& v = view_;
  const int line = e.row - 1;
  const int col = e.col - 1;
  // Right of the picture's columns: the edge and the palette, where they are without them.
  const bool beside = col >= kScreenCols && col < kScreenCols + v.right;
  if (col >= kScreenCols + v.right) e.col -= v.right;
  if (line == v.rows - 1 + v.below) {
    e.row = kScreenRows;
    e.col += v.statusLeft;
    // The status row has no picture columns beside it.
    if (beside) e.col = kScreenCols + 1;
  } else if (line < v.rows - 1) {
    e.row += v.top;
    e.col += v.left;
    e.outside = beside;
  } else {
    // Under the screen, on a tall terminal: the rows below are not the screen's.
    e.row = kPictureRows + 1 + line - (v.rows - 1);
    e.col += v.left;
    e.outside = true;
  }
  return e;
}

bool ScreenPainter::FollowCursor(const Screen& screen) {
  FrameView& v = view_;
  v.termLines = LINES;
  v.termCols = COLS;
  v.rows = std::min(LINES, kScreenRows);
  v.cols = std::min(COLS, kScreenCols);
  // The status row is always on the last line; the picture rows share the others.
  const int pictureLines = v.rows - 1;
  int top = v.top;
  int left = v.left;
  int statusLeft = v.statusLeft;
  // A hidden cursor moves nothing; the old offsets are only clamped to the new size below.
  if (!screen.CursorHidden()) {
    const int row = std::clamp(screen.CursorRow(), 1, kScreenRows) - 1;
    const int col = std::clamp(screen.CursorCol(), 1, kScreenCols) - 1;
    if (row < kScreenRows - 1) {
      if (row < top) top = row;
      // Scrolls no further than needed: with 11 picture lines and top at 0, a cursor on row 15
      // sets top to 5, so rows 5 to 15 show.
      if (row >= top + pictureLines) top = row - pictureLines + 1;
      if (col < left) left = col;
      if (col >= left + v.cols) left = col - v.cols + 1;
      statusLeft = 0;
    } else {
      // On the status row (a question) the cursor takes that row along; the picture stays.
      statusLeft = std::max(0, col - v.cols + 1);
    }
  }
  // After the terminal has grown, this pulls the offsets back so that no line shows rows past the
  // picture's end.
  top = std::clamp(top, 0, kScreenRows - 1 - pictureLines);
  left = std::clamp(left, 0, kScreenCols - v.cols);
  statusLeft = std::clamp(statusLeft, 0, kScreenCols - v.cols);
  const bool same = top == v.top && left == v.left && statusLeft == v.statusLeft;
  v.top = top;
  v.left = left;
  v.statusLeft = statusLeft;
  return same;
}

void ScreenPainter::Invalidate() {
  shownValid_ = false;
  erase();
  // Curses does not see the cells sent from here, so its own record of the terminal is out of
  // date; this makes its next refresh clear and redraw regardless.
  clearok(curscr, TRUE);
}

void ScreenPainter::StartOver() {
  erase();
  wmove(stdscr, 0, 0);
  wnoutrefresh(stdscr);
  doupdate();
  std::fflush(stdout);
  // Curses left the terminal blank, its attributes normal and the cursor at the top left.
  frames_.Blanked();
}

void ScreenPainter::DrawTooSmall() {
  shownValid_ = false;
  frames_.ForgetModes();
  erase();
  curs_set(0);
  const std::string text =
      "Mosaikon needs a terminal of at least " + std::to_string(kMinCols) + " x " +
      std::to_string(kMinRows) + " characters; this one is " + std::to_string(COLS) + " x " +
      std::to_string(LINES) +
      ". Please make it larger. Alt-X, then Enter, leaves (then Q to leave unsaved "
      "changes behind).";
  // Wrapped at spaces to the width there is.
  int row = 0;
  size_t at = 0;
  // At least 1, or len would be 0 and the loop would not advance.
  const auto width = static_cast<size_t>(std::max(COLS, 1));
  while (at < text.size() && row < LINES) {
    size_t len = std::min(width, text.size() - at);
    if (at + len < text.size()) {
      // Looking one past the width lets a line that ends just before a space fill it. At width 10
      // the first line is "Mosaikon", cut at the space at 8. A word longer than the width has no
      // space after at and is split.
      const size_t space = text.rfind(' ', at + len);
      if (space != std::string::npos && space > at) len = space - at;
    }
    mvaddnstr(row++, 0, text.c_str() + at, static_cast<int>(len));
    at += len;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  wnoutrefresh(stdscr);
  doupdate();
}

int ScreenPainter::LinesBelow() {
  return std::max(LINES - kScreenRows, 0);
}

int ScreenPainter::ColsRight(bool palette) {
  if (LINES < kScreenRows) return 0;
  // The edge and a blank column after them, then the palette where it fits.
  int spare = COLS - kScreenCols - 2;
  if (palette && COLS >= PalettePanel::kTerminalCols) spare -= PalettePanel::kCols;
  return std::max(spare, 0);
}

void ScreenPainter::Draw(const Screen* screen, CursorShape& shape, const PalettePanel* palette) {
  DrawFrame(screen, shape, palette, nullptr);
}

void ScreenPainter::Draw(const Screen* screen, CursorShape& shape, const PalettePanel* palette,
                         const RowsBelow& below) {
  DrawFrame(screen, shape, palette, &below);
}

void ScreenPainter::DrawFrame(const Screen* screen, CursorShape& shape, const PalettePanel* palette,
                              const RowsBelow* below) {
  if (!Usable()) {
    DrawTooSmall();
    return;
  }
  // A smaller terminal shows the part around the cursor; when that part moves, all of it
  // is drawn anew.
  if (screen != nullptr && !FollowCursor(*screen)) shownValid_ = false;
  // A taller picture puts the status row on the last line: a new layout, drawn anew.
  const int belowLines = below != nullptr && below->tall ? LinesBelow() : 0;
  // So do picture columns right of the screen, or another number of them.
  const int right = below != nullptr ? below->right : 0;
  if (belowLines != view_.below) shownValid_ = false;
  // The edge and the palette move: the terminal is cleared, not only curses' idea of it.
  if (right != view_.right) Invalidate();
  view_.below = belowLines;
  view_.right = right;
  if (!shownValid_) StartOver();
  if (screen == nullptr) return;
  out_.clear();
  if (below != nullptr) {
    frames_.Paint(*screen, view_, palette, *below, out_);
  } else if (palette != nullptr) {
    frames_.Paint(*screen, view_, *palette, out_);
  } else {
    frames_.Paint(*screen, view_, out_);
  }
  shownValid_ = true;
  WriteAll(out_);
  if (!screen->CursorHidden()) {
    shape.Show(screen->GetCursorShape() == screen->Video().fullBlockShape);
  }
}

}  // namespace mosaikon
