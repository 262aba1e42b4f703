#include "platform/screen_painter.h"

#include <algorithm>
#include <string>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "platform/cp437.h"
#include "platform/palette.h"

namespace mosaikon {

ScreenPainter::ScreenPainter() {
  if (has_colors()) {
    start_color();
    colours_ = COLORS;
    pairs_ = COLOR_PAIRS;
  }
}

bool ScreenPainter::Usable() const {
  return LINES >= kScreenRows && COLS >= kScreenCols;
}

void ScreenPainter::Invalidate() {
  erase();
  clearok(curscr, TRUE);
}

void ScreenPainter::DrawTooSmall() {
  tooSmall_ = true;
  erase();
  curs_set(0);
  const std::string text = "Mosaikon needs a terminal of at least " + std::to_string(kScreenCols) +
                           " x " + std::to_string(kScreenRows) + " characters; this one is " +
                           std::to_string(COLS) + " x " + std::to_string(LINES) +
                           ". Please make it larger.";
  // Wrapped at spaces to the width there is.
  int row = 0;
  size_t at = 0;
  const auto width = static_cast<size_t>(std::max(COLS, 1));
  while (at < text.size() && row < LINES) {
    size_t len = std::min(width, text.size() - at);
    if (at + len < text.size()) {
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

void ScreenPainter::PutCell(int row, int col, ScreenCell cell) {
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x07;
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (colours_ >= 8) {
    const TerminalColour f = ColourFor(fg, colours_);
    const TerminalColour b = ColourFor(bg, colours_);
    // 16 x 8 pairs at most; eight colours need only 8 x 8, brightness being bold.
    const int index = colours_ >= 16 ? 1 + fg + 16 * bg : 1 + (fg & 7) + 8 * bg;
    if (index < pairs_) {
      if (!pairReady_[static_cast<size_t>(index)]) {
        init_pair(static_cast<short>(index), static_cast<short>(f.index),
                  static_cast<short>(b.index));
        pairReady_[static_cast<size_t>(index)] = true;
      }
      pair = static_cast<short>(index);
    }
    if (f.bright) attrs |= A_BOLD;
  } else if (bg != 0) {
    attrs |= A_REVERSE;
  }
  if ((cell.attr & 0x80) != 0) attrs |= A_BLINK;
  const wchar_t text[2] = {static_cast<wchar_t>(Cp437Glyph(cell.ch)), L'\0'};
  cchar_t cc{};
  setcchar(&cc, text, attrs, pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot move on) but is written.
  mvwadd_wch(stdscr, row, col, &cc);
}

void ScreenPainter::Draw(const Screen* screen, CursorShape& shape) {
  if (!Usable()) {
    DrawTooSmall();
    return;
  }
  if (tooSmall_) {
    erase();
    tooSmall_ = false;
  }
  if (screen == nullptr) {
    wnoutrefresh(stdscr);
    doupdate();
    return;
  }
  const Screen::Page& cells = screen->Cells();
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      PutCell(r, c, cells[static_cast<size_t>(r * kScreenCols + c)]);
    }
  }
  const int row = std::clamp(screen->CursorRow(), 1, kScreenRows) - 1;
  const int col = std::clamp(screen->CursorCol(), 1, kScreenCols) - 1;
  wmove(stdscr, row, col);
  const bool hidden = screen->CursorHidden();
  if (hidden) curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
  if (hidden) return;
  curs_set(1);
  shape.Show(screen->GetCursorShape() == screen->Video().fullBlockShape);
}

}  // namespace mosaikon
