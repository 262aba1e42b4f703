#include "platform/screen_painter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

#include "platform/cp437.h"
#include "platform/palette.h"
#include "platform/terminal_output.h"

namespace mosaikon {

namespace {

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

std::string Cap(const char* name) {
  return WithoutPadding(Capability(name).value_or(""));
}

std::string Expand(const std::string& format, int value) {
  if (format.empty()) return {};
  const char* s = tiparm(format.c_str(), value);
  return s != nullptr ? WithoutPadding(s) : std::string();
}

}  // namespace

ScreenPainter::ScreenPainter(RestoreStack& undo) {
  int colours = 0;
  if (has_colors()) {
    start_color();
    colours = COLORS;
  }
  const std::string setaf = Cap("setaf");
  const std::string setab = Cap("setab");
  if (setaf.empty() || setab.empty()) colours = std::min(colours, 7);
  for (int pc = 0; pc < 16; ++pc) {
    if (colours >= 8) setFg_[static_cast<size_t>(pc)] = Expand(setaf, ColourFor(pc, colours).index);
    if (colours >= 8 && (pc < 8 || colours >= 16)) {
      setBg_[static_cast<size_t>(pc)] = Expand(setab, ColourFor(pc, colours).index);
    }
  }
  for (int attr = 0; attr < 256; ++attr) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    Look look;
    if (colours >= 8) {
      // Eight colours show the bright half as bold.
      look.fg = colours >= 16 ? fg : fg & 7;
      look.bg = bg;
      look.bold = ColourFor(fg, colours).bright;
    } else {
      look.reverse = bg != 0;
    }
    Look ice = look;
    look.blink = (attr & 0x80) != 0;
    looks_[static_cast<size_t>(attr)] = look;
    // Bright backgrounds need sixteen colours; on eight the blink bit is simply not shown.
    if (colours >= 16) ice.bg = (attr >> 4) & 0x0F;
    iceLooks_[static_cast<size_t>(attr)] = ice;
  }
  for (int ch = 0; ch < 256; ++ch) {
    glyphs_[static_cast<size_t>(ch)] = Utf8(Cp437Glyph(static_cast<uint8_t>(ch)));
  }
  reset_ = Cap("sgr0");
  bold_ = Cap("bold");
  blink_ = Cap("blink");
  reverse_ = Cap("rev");
  cup_ = Cap("cup");
  hide_ = Cap("civis");
  show_ = Cap("cnorm");
  dim_ = Cap("dim");
  // Writing the last cell scrolls a terminal that wraps at once.
  lastCellScrolls_ = tigetflag("am") == 1 && tigetflag("xenl") != 1;
  undo.Push([this] {
    std::string back = reset_;
    if (cursorVisible_ != 1) back += show_;
    WriteAll(back);
  });
}

bool ScreenPainter::Usable() const {
  return LINES >= kMinRows && COLS >= kMinCols;
}

bool ScreenPainter::FollowCursor(const Screen& screen) {
  lines_ = std::min(LINES, kScreenRows);
  cols_ = std::min(COLS, kScreenCols);
  // The status row is always on the last line; the picture rows share the others.
  const int pictureLines = lines_ - 1;
  int top = top_;
  int left = left_;
  int statusLeft = statusLeft_;
  if (!screen.CursorHidden()) {
    const int row = std::clamp(screen.CursorRow(), 1, kScreenRows) - 1;
    const int col = std::clamp(screen.CursorCol(), 1, kScreenCols) - 1;
    if (row < kScreenRows - 1) {
      if (row < top) top = row;
      if (row >= top + pictureLines) top = row - pictureLines + 1;
      if (col < left) left = col;
      if (col >= left + cols_) left = col - cols_ + 1;
      statusLeft = 0;
    } else {
      // On the status row (a question) the cursor takes that row along; the picture stays.
      statusLeft = std::max(0, col - cols_ + 1);
    }
  }
  top = std::clamp(top, 0, kScreenRows - 1 - pictureLines);
  left = std::clamp(left, 0, kScreenCols - cols_);
  statusLeft = std::clamp(statusLeft, 0, kScreenCols - cols_);
  const bool same = top == top_ && left == left_ && statusLeft == statusLeft_;
  top_ = top;
  left_ = left;
  statusLeft_ = statusLeft;
  return same;
}

int ScreenPainter::LineOf(int screenRow) const {
  if (screenRow == kScreenRows - 1) return lines_ - 1;
  const int line = screenRow - top_;
  return line >= 0 && line < lines_ - 1 ? line : -1;
}

void ScreenPainter::DrawEdge() {
  if (COLS <= kScreenCols && LINES <= kScreenRows) return;
  // Dark grey and dim: seen as the edge, not taken for part of the picture.
  out_ += reset_;
  out_ += dim_;
  out_ += setFg_[8];
  if (COLS > kScreenCols) {
    for (int r = 0; r < kScreenRows; ++r) {
      MoveTo(r, kScreenCols);
      out_ += "\u2502";
      row_ = col_ = -1;
    }
  }
  if (LINES > kScreenRows) {
    MoveTo(kScreenRows, 0);
    for (int c = 0; c < cols_; ++c) out_ += "\u2500";
    row_ = col_ = -1;
    if (COLS > kScreenCols) {
      MoveTo(kScreenRows, kScreenCols);
      out_ += "\u2518";
      row_ = col_ = -1;
    }
  }
  out_ += reset_;
  currentKnown_ = false;
}

void ScreenPainter::Invalidate() {
  shownValid_ = false;
  erase();
  clearok(curscr, TRUE);
}

void ScreenPainter::StartOver() {
  erase();
  wmove(stdscr, 0, 0);
  wnoutrefresh(stdscr);
  doupdate();
  std::fflush(stdout);
  // Curses left the terminal blank, its attributes normal and the cursor at the top left.
  currentKnown_ = false;
  row_ = 0;
  col_ = 0;
  cursorVisible_ = -1;
}

void ScreenPainter::DrawTooSmall() {
  tooSmall_ = true;
  shownValid_ = false;
  cursorVisible_ = -1;
  erase();
  curs_set(0);
  const std::string text = "Mosaikon needs a terminal of at least " + std::to_string(kMinCols) +
                           " x " + std::to_string(kMinRows) + " characters; this one is " +
                           std::to_string(COLS) + " x " + std::to_string(LINES) +
                           ". Please make it larger. Alt-X, then Enter, leaves.";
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

void ScreenPainter::MoveTo(int row, int col) {
  if (row == row_ && col == col_) return;
  if (!cup_.empty()) {
    const char* s = tiparm(cup_.c_str(), row, col);
    if (s != nullptr) out_ += WithoutPadding(s);
  }
  row_ = row;
  col_ = col;
}

void ScreenPainter::SetLook(const Look& look) {
  const bool modesSame = currentKnown_ && look.bold == current_.bold &&
                         look.blink == current_.blink && look.reverse == current_.reverse;
  if (!modesSame) {
    // Modes are only switched off all at once, which may take the colours with them.
    out_ += reset_;
    if (look.bold) out_ += bold_;
    if (look.blink) out_ += blink_;
    if (look.reverse) out_ += reverse_;
  }
  if (look.fg >= 0 && (!modesSame || look.fg != current_.fg))
    out_ += setFg_[static_cast<size_t>(look.fg)];
  if (look.bg >= 0 && (!modesSame || look.bg != current_.bg))
    out_ += setBg_[static_cast<size_t>(look.bg)];
  current_ = look;
  currentKnown_ = true;
}

void ScreenPainter::PutCell(int row, int col, ScreenCell cell, bool ice) {
  if (lastCellScrolls_ && row == LINES - 1 && col == COLS - 1) return;
  MoveTo(row, col);
  SetLook(ice ? iceLooks_[cell.attr] : looks_[cell.attr]);
  out_ += glyphs_[cell.ch];
  // At the right edge the terminal's cursor waits to wrap; where it is then varies.
  if (++col_ >= COLS) row_ = col_ = -1;
}

void ScreenPainter::ShowCursor(bool visible) {
  if (cursorVisible_ == static_cast<int>(visible)) return;
  out_ += visible ? show_ : hide_;
  cursorVisible_ = visible;
}

void ScreenPainter::Draw(const Screen* screen, CursorShape& shape) {
  if (!Usable()) {
    DrawTooSmall();
    return;
  }
  tooSmall_ = false;
  // A smaller terminal shows the part around the cursor; when that part moves, all of it
  // is drawn anew.
  if (screen != nullptr && !FollowCursor(*screen)) shownValid_ = false;
  const bool fresh = !shownValid_;
  if (fresh) StartOver();
  if (screen == nullptr) return;
  out_.clear();
  if (fresh) DrawEdge();
  const Screen::Page& cells = screen->Cells();
  // Turning iCE colours on or off changes how every blinking cell looks.
  const bool ice = screen->Video().iceColours;
  const bool same = shownValid_ && ice == shownIce_;
  shownIce_ = ice;
  for (int r = 0; r < kScreenRows; ++r) {
    const int line = LineOf(r);
    if (line < 0) continue;
    const int left = LeftOf(r);
    for (int c = left; c < left + cols_; ++c) {
      const auto i = static_cast<size_t>(r * kScreenCols + c);
      if (same && cells[i] == shown_[i]) continue;
      PutCell(line, c - left, cells[i], ice);
      shown_[i] = cells[i];
    }
  }
  shownValid_ = true;
  const bool hidden = screen->CursorHidden();
  if (hidden) {
    ShowCursor(false);
  } else {
    const int row = std::clamp(screen->CursorRow(), 1, kScreenRows) - 1;
    MoveTo(std::max(LineOf(row), 0),
           std::clamp(screen->CursorCol(), 1, kScreenCols) - 1 - LeftOf(row));
    ShowCursor(true);
  }
  WriteAll(out_);
  if (!hidden) shape.Show(screen->GetCursorShape() == screen->Video().fullBlockShape);
}

}  // namespace mosaikon
