#include "platform/frame_painter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

#include "platform/cp437.h"
#include "platform/palette.h"
#include "platform/row_moves.h"
#include "platform/terminal_output.h"
#include "screen/utf8.h"

namespace mosaikon {

namespace {

// A hash of a run of cells, to find lines that moved; equal hashes are only a hint, as the
// cells are compared again when the frame is painted.
uint64_t LineHash(const ScreenCell* cells, int count) {
  constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
  const auto bytes = static_cast<size_t>(count) * sizeof(ScreenCell);
  const auto* p = reinterpret_cast<const unsigned char*>(cells);
  uint64_t h = kMix ^ bytes;
  size_t at = 0;
  for (; at + 8 <= bytes; at += 8) {
    uint64_t w;
    std::memcpy(&w, p + at, sizeof w);
    h = (h ^ w) * kMix;
    h ^= h >> 32;
  }
  for (; at < bytes; ++at) h = (h ^ p[at]) * kMix;
  return h ^ (h >> 29);
}

// How many of count cells differ between two lines.
int CellsDiffering(const ScreenCell* a, const ScreenCell* b, int count) {
  static_assert(sizeof(ScreenCell) == 2);
  const auto bytes = static_cast<size_t>(count) * sizeof(ScreenCell);
  if (std::memcmp(a, b, bytes) == 0) return 0;
  int differ = 0;
  int c = 0;
  // Four cells a word: a lane of the xor is not zero where a cell differs.
  constexpr uint64_t kLow = 0x00FF00FF00FF00FFull;
  constexpr uint64_t kOnes = 0x0001000100010001ull;
  for (; c + 4 <= count; c += 4) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a + c, sizeof x);
    std::memcpy(&y, b + c, sizeof y);
    x ^= y;
    x = (x | (x >> 8)) & kLow;
    x = ((x + kLow) >> 8) & kOnes;
    differ += static_cast<int>((x * kOnes) >> 48);
  }
  for (; c < count; ++c) differ += a[c] == b[c] ? 0 : 1;
  return differ;
}

// Whether a line of which so many cells differ is sent whole, as a fresh frame sends it: the
// cursor moves over the few that stay would cost more than they save (a view moved sideways
// changes nearly every cell, and then sends no more than a fresh frame).
bool SentWhole(const ScreenCell* want, const ScreenCell* shown, int count) {
  return CellsDiffering(want, shown, count) * 2 > count;
}

// A move pays when it saves more cells than its own strings cost.
constexpr int kMoveCost = 24;
// Rows that moved twice in one frame (a block moved, a scroll and a line inserted) are
// found; more is rarer than it costs to look.
constexpr int kMovesAFrame = 4;

}  // namespace

FramePainter::FramePainter(TerminalStrings strings, bool moveRows)
    : strings_(std::move(strings)), moveRows_(moveRows) {
  const int colours = strings_.colours;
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
    AppendUtf8(glyphs_[static_cast<size_t>(ch)], Cp437Glyph(static_cast<uint8_t>(ch)));
  }
}

void FramePainter::Blanked() {
  shownValid_ = false;
  panelLineUnknown_.fill(true);
  shownBelowRows_ = -1;
  currentKnown_ = false;
  row_ = 0;
  col_ = 0;
  cursorVisible_.reset();
}

void FramePainter::ForgetModes() {
  currentKnown_ = false;
  row_ = col_ = -1;
  cursorVisible_.reset();
}

std::string FramePainter::Restore() const {
  std::string back = strings_.reset;
  if (!cursorVisible_.value_or(false)) back += strings_.show;
  return back;
}

std::optional<int> FramePainter::LineOf(int screenRow) const {
  const bool status = screenRow == kScreenRows - 1;
  const int line = status ? StatusLine() : screenRow - view_.top;
  if (line < 0 || (!status && line >= view_.rows - 1)) return std::nullopt;
  return line;
}

void FramePainter::EdgeAt(int line) {
  MoveTo(line, EdgeCol());
  *out_ += "\u2502";
  row_ = col_ = -1;
}

void FramePainter::DrawEdge() {
  if (view_.termCols <= kScreenCols && view_.termLines <= kScreenRows) return;
  // Dark grey and dim: seen as the edge, not taken for part of the picture.
  *out_ += strings_.reset;
  *out_ += strings_.dim;
  *out_ += strings_.setFg[8];
  if (view_.termCols > EdgeCol()) {
    for (int r = 0; r <= StatusLine(); ++r) EdgeAt(r);
  }
  // With rows below, the edge goes under the picture's last row (PaintBelow).
  if (view_.termLines > kScreenRows && view_.below == 0) {
    MoveTo(kScreenRows, 0);
    for (int c = 0; c < view_.cols + view_.right; ++c) *out_ += "\u2500";
    row_ = col_ = -1;
    if (view_.termCols > EdgeCol()) {
      MoveTo(kScreenRows, EdgeCol());
      *out_ += "\u2518";
      row_ = col_ = -1;
    }
  }
  *out_ += strings_.reset;
  currentKnown_ = false;
}

bool FramePainter::CanMove(int by) const {
  const TerminalStrings& s = strings_;
  if (s.cup.empty()) return false;
  const bool region = !s.csr.empty() && (by < 0 ? !(s.ind.empty() && s.indn.empty())
                                                : !(s.ri.empty() && s.rin.empty()));
  const bool insertDelete = !(s.il1.empty() && s.il.empty()) && !(s.dl1.empty() && s.dl.empty());
  return region || insertDelete;
}

void FramePainter::AppendExpanded(const std::string& format, int a, int b) {
  if (format.empty()) return;
  for (const Expansion& e : expansions_) {
    if (e.a == a && e.b == b && e.format == format) {
      *out_ += e.text;
      return;
    }
  }
  const char* s = tiparm(format.c_str(), a, b);
  if (s == nullptr) return;
  Expansion& e = expansions_[nextExpansion_];
  nextExpansion_ = (nextExpansion_ + 1) % expansions_.size();
  e.format = format;
  e.a = a;
  e.b = b;
  e.text = WithoutPadding(s);
  *out_ += e.text;
}

void FramePainter::Scroll(const std::string& once, const std::string& times, int n) {
  if (!times.empty() && (n > 1 || once.empty())) {
    AppendExpanded(times, n);
  } else {
    for (int i = 0; i < n; ++i) *out_ += once;
  }
}

void FramePainter::SendMove(int top, int bottom, int by) {
  const TerminalStrings& s = strings_;
  const int n = std::abs(by);
  // Lines come in blank in the current background: it must be the normal one.
  *out_ += s.reset;
  currentKnown_ = false;
  const bool up = by < 0;
  if (!s.csr.empty() &&
      (up ? !(s.ind.empty() && s.indn.empty()) : !(s.ri.empty() && s.rin.empty()))) {
    AppendExpanded(s.csr, top, bottom);
    row_ = col_ = -1;  // setting the region may home the cursor
    if (up) {
      MoveTo(bottom, 0);
      Scroll(s.ind, s.indn, n);
    } else {
      MoveTo(top, 0);
      Scroll(s.ri, s.rin, n);
    }
    AppendExpanded(s.csr, 0, view_.termLines - 1);
  } else {
    // Lines deleted at one end and inserted at the other: whatever is below comes back.
    MoveTo(up ? top : bottom - n + 1, 0);
    Scroll(s.dl1, s.dl, n);
    MoveTo(up ? bottom - n + 1 : top, 0);
    Scroll(s.il1, s.il, n);
  }
  row_ = col_ = -1;
  for (int line = top; line <= bottom && line < PalettePanel::kRows; ++line)
    panelLineUnknown_[static_cast<size_t>(line)] = true;
  if (view_.termCols > EdgeCol()) {
    *out_ += s.dim;
    *out_ += s.setFg[8];
    const int from = up ? bottom - n + 1 : top;
    for (int line = from; line < from + n; ++line) EdgeAt(line);
    *out_ += s.reset;
  }
}

bool FramePainter::MoveRows(const Screen::Page& cells) {
  const int pictureLines = view_.rows - 1;  // the status row never moves
  const int cols = view_.cols;
  const auto rowAt = [&](const Screen::Page& page, int line) {
    return page.data() + (line + view_.top) * kScreenCols + view_.left;
  };
  const auto bytes = static_cast<size_t>(cols) * sizeof(ScreenCell);
  int changed = 0;
  for (int line = 0; line < pictureLines && changed < 2; ++line) {
    if (rowUnknown_[static_cast<size_t>(line + view_.top)] ||
        std::memcmp(rowAt(cells, line), rowAt(shown_, line), bytes) != 0) {
      ++changed;
    }
  }
  if (changed < 2) return false;
  std::array<LineState, kScreenRows> state{};
  const std::span<LineState> span(state.data(), static_cast<size_t>(pictureLines));
  for (int line = 0; line < pictureLines; ++line) {
    LineState& st = state[static_cast<size_t>(line)];
    st.wanted = LineHash(rowAt(cells, line), cols);
    st.shownKnown = !rowUnknown_[static_cast<size_t>(line + view_.top)];
    const bool hashed = shownHashKnown_[static_cast<size_t>(line + view_.top)] &&
                        hashLeft_ == view_.left && hashCols_ == cols;
    st.shown = !st.shownKnown ? 0
               : hashed       ? shownHash_[static_cast<size_t>(line + view_.top)]
                              : LineHash(rowAt(shown_, line), cols);
    st.cost = st.shownKnown ? CellsDiffering(rowAt(cells, line), rowAt(shown_, line), cols) : cols;
  }
  for (int round = 0; round < kMovesAFrame; ++round) {
    const std::optional<RowMove> move = BestRowMove(span, cols, kMoveCost);
    if (!move || !CanMove(move->by)) break;
    SendMove(move->top, move->bottom, move->by);
    // What the terminal shows now: the rows moved, the blanked ones not known.
    const int n = std::abs(move->by);
    const auto rowBytes = static_cast<size_t>(kScreenCols) * sizeof(ScreenCell);
    const int first = move->top + view_.top;
    const int last = move->bottom + view_.top;
    // The columns beside the rows move with them on the terminal.
    const auto besideRow = static_cast<size_t>(view_.right);
    if (shownBeside_.size() == besideRow * kPictureRows && besideRow > 0) {
      const auto at = [&](int row) {
        return shownBeside_.begin() +
               static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * besideRow);
      };
      if (move->by > 0) {
        std::copy_backward(at(first), at(last + 1 - n), at(last + 1));
      } else {
        std::copy(at(first + n), at(last + 1), at(first));
      }
    }
    if (move->by > 0) {
      std::memmove(&shown_[static_cast<size_t>((first + n) * kScreenCols)],
                   &shown_[static_cast<size_t>(first * kScreenCols)],
                   rowBytes * static_cast<size_t>(last - first + 1 - n));
      std::move_backward(rowUnknown_.begin() + first, rowUnknown_.begin() + last + 1 - n,
                         rowUnknown_.begin() + last + 1);
      std::fill(rowUnknown_.begin() + first, rowUnknown_.begin() + first + n, true);
      // The shown lines' hashes go with them.
      for (int line = move->bottom; line >= move->top + n; --line)
        state[static_cast<size_t>(line)].shown = state[static_cast<size_t>(line - n)].shown;
    } else {
      std::memmove(&shown_[static_cast<size_t>(first * kScreenCols)],
                   &shown_[static_cast<size_t>((first + n) * kScreenCols)],
                   rowBytes * static_cast<size_t>(last - first + 1 - n));
      std::move(rowUnknown_.begin() + first + n, rowUnknown_.begin() + last + 1,
                rowUnknown_.begin() + first);
      std::fill(rowUnknown_.begin() + last + 1 - n, rowUnknown_.begin() + last + 1, true);
      for (int line = move->top; line + n <= move->bottom; ++line)
        state[static_cast<size_t>(line)].shown = state[static_cast<size_t>(line + n)].shown;
    }
    // Only the lines of the move show something else now.
    for (int line = move->top; line <= move->bottom; ++line) {
      LineState& st = state[static_cast<size_t>(line)];
      st.shownKnown = !rowUnknown_[static_cast<size_t>(line + view_.top)];
      if (!st.shownKnown) st.shown = 0;
      st.cost =
          st.shownKnown ? CellsDiffering(rowAt(cells, line), rowAt(shown_, line), cols) : cols;
    }
  }
  // The frame is about to make every line show what it should: its hashes are the next
  // frame's shown ones.
  shownHashKnown_.fill(false);
  for (int line = 0; line < pictureLines; ++line) {
    shownHash_[static_cast<size_t>(line + view_.top)] = state[static_cast<size_t>(line)].wanted;
    shownHashKnown_[static_cast<size_t>(line + view_.top)] = true;
  }
  hashLeft_ = view_.left;
  hashCols_ = cols;
  return true;
}

void FramePainter::MoveTo(int row, int col) {
  if (row == row_ && col == col_) return;
  AppendExpanded(strings_.cup, row, col);
  row_ = row;
  col_ = col;
}

void FramePainter::SetLook(const Look& look) {
  const bool modesSame = currentKnown_ && look.bold == current_.bold &&
                         look.blink == current_.blink && look.reverse == current_.reverse;
  if (!modesSame) {
    // Modes are only switched off all at once, which may take the colours with them.
    *out_ += strings_.reset;
    if (look.bold) *out_ += strings_.bold;
    if (look.blink) *out_ += strings_.blink;
    if (look.reverse) *out_ += strings_.reverse;
  }
  if (look.fg >= 0 && (!modesSame || look.fg != current_.fg))
    *out_ += strings_.setFg[static_cast<size_t>(look.fg)];
  if (look.bg >= 0 && (!modesSame || look.bg != current_.bg))
    *out_ += strings_.setBg[static_cast<size_t>(look.bg)];
  current_ = look;
  currentKnown_ = true;
}

void FramePainter::PutCell(int row, int col, ScreenCell cell, bool ice) {
  if (strings_.lastCellScrolls && row == view_.termLines - 1 && col == view_.termCols - 1) return;
  MoveTo(row, col);
  SetLook(ice ? iceLooks_[cell.attr] : looks_[cell.attr]);
  *out_ += glyphs_[cell.ch];
  // At the right edge the terminal's cursor waits to wrap; where it is then varies.
  if (++col_ >= view_.termCols) row_ = col_ = -1;
}

void FramePainter::PutPictureCell(int line, int row, int col, int termCol, ScreenCell cell,
                                  bool ice) {
  if (OutsidePicture(col, pictureCols_, cell) && !Covered(covered_, row, col)) {
    PutOutside(line, termCol, col == pictureCols_);
  } else {
    PutCell(line, termCol, cell, ice);
  }
}

void FramePainter::PutOutside(int line, int col, bool edge) {
  MoveTo(line, col);
  if (edge) {
    *out_ += strings_.reset;
    *out_ += strings_.dim;
    *out_ += strings_.setFg[8];
    *out_ += "\u2502";
    currentKnown_ = false;
  } else {
    if (!currentKnown_ || current_.fg >= 0 || current_.bg >= 0 || current_.bold || current_.blink ||
        current_.reverse) {
      *out_ += strings_.reset;
      current_ = Look{};
      currentKnown_ = true;
    }
    *out_ += ' ';
  }
  if (++col_ >= view_.termCols) row_ = col_ = -1;
}

void FramePainter::ShowCursor(bool visible) {
  if (cursorVisible_ == visible) return;
  *out_ += visible ? strings_.show : strings_.hide;
  cursorVisible_ = visible;
}

void FramePainter::PaintPanel(const PalettePanel& panel) {
  for (int r = 0; r < PalettePanel::kRows; ++r) {
    // A line not known (blanked, or moved with the picture's rows) gets every cell.
    const bool known = !panelLineUnknown_[static_cast<size_t>(r)];
    for (int c = 0; c < PalettePanel::kCols; ++c) {
      const ScreenCell cell = panel.At(r, c);
      if (known && cell == shownPanel_.At(r, c)) continue;
      PutCell(r, PalettePanel::kLeft + view_.right + c, cell, false);
      shownPanel_.At(r, c) = cell;
    }
    panelLineUnknown_[static_cast<size_t>(r)] = false;
  }
}

void FramePainter::PaintBelow(const RowsBelow& below) {
  const int belowLines = view_.below;
  const int rows = std::min(below.Rows(), belowLines);
  const int width = view_.cols + view_.right;
  const auto size = static_cast<size_t>(belowLines * width);
  const bool known = shownBelowRows_ == rows && shownBelow_.size() == size;
  if (!known) {
    // The edge moves with the picture's end: the lines are drawn anew, blank first.
    *out_ += strings_.reset;
    currentKnown_ = false;
    for (int line = rows; line < belowLines; ++line) {
      MoveTo(kScreenRows - 1 + line, 0);
      *out_ += std::string(static_cast<size_t>(view_.cols + view_.right), ' ');
      row_ = col_ = -1;
    }
    *out_ += strings_.dim;
    *out_ += strings_.setFg[8];
    // The right edge where the corner under the picture's end was.
    if (view_.termCols > EdgeCol()) {
      for (int line = 0; line < belowLines; ++line) EdgeAt(kScreenRows - 1 + line);
    }
    // Under a narrow picture the edge ends in a corner right of its last column.
    const bool narrow = pictureCols_ < view_.cols;
    if (rows < belowLines) {
      MoveTo(kScreenRows - 1 + rows, 0);
      const int under = narrow ? pictureCols_ : view_.cols + view_.right;
      for (int c = 0; c < under; ++c) *out_ += "\u2500";
      if (narrow) *out_ += "\u2518";
      row_ = col_ = -1;
      if (view_.termCols > EdgeCol() && !narrow) {
        MoveTo(kScreenRows - 1 + rows, EdgeCol());
        *out_ += "\u2524";  // the edge beside them goes on down to the status row
        row_ = col_ = -1;
      }
    }
    *out_ += strings_.reset;
    shownBelow_.assign(size, ScreenCell{});
    shownBelowRows_ = rows;
  }
  // In the screen's colours (blink or iCE), as the rows above.
  const bool ice = shownIce_;
  for (int line = 0; line < rows; ++line) {
    const ScreenCell* want = below.cells.data() + static_cast<size_t>(line * below.Cols());
    const bool lineKnown =
        known && !SentWhole(want, shownBelow_.data() + static_cast<size_t>(line * width), width);
    for (int c = 0; c < width; ++c) {
      const auto i = static_cast<size_t>(line * width + c);
      const ScreenCell cell = want[c];
      if (lineKnown && cell == shownBelow_[i]) continue;
      PutPictureCell(kScreenRows - 1 + line, kScreenRows, c, c, cell, ice);
      shownBelow_[i] = cell;
    }
  }
}

void FramePainter::PaintBeside(int r, int line, const RowsBelow& below, bool known) {
  const int right = std::min(view_.right, below.right);
  const ScreenCell* cells = below.Beside(r + 1);
  ScreenCell* shown = shownBeside_.data() + static_cast<size_t>(r * view_.right);
  known = known && !SentWhole(cells, shown, right);
  for (int c = 0; c < right; ++c) {
    if (known && cells[c] == shown[c]) continue;
    PutCell(line, kScreenCols + c, cells[c], shownIce_);
    shown[c] = cells[c];
  }
}

void FramePainter::Paint(const Screen& screen, const FrameView& view, std::string& out) {
  PaintFrame(screen, view, nullptr, nullptr, out);
}

void FramePainter::Paint(const Screen& screen, const FrameView& view, const PalettePanel& panel,
                         std::string& out) {
  PaintFrame(screen, view, &panel, nullptr, out);
}

void FramePainter::Paint(const Screen& screen, const FrameView& view, const PalettePanel* panel,
                         const RowsBelow& below, std::string& out) {
  PaintFrame(screen, view, panel, &below, out);
}

void FramePainter::PaintFrame(const Screen& screen, const FrameView& view,
                              const PalettePanel* panel, const RowsBelow* below, std::string& out) {
  out_ = &out;
  view_ = view;
  const bool fresh = !shownValid_;
  if (fresh) DrawEdge();
  const Screen::Page& cells = screen.Cells();
  // Turning iCE colours on or off changes how every blinking cell looks.
  const bool ice = screen.Video().iceColours;
  const bool same = shownValid_ && ice == shownIce_;
  shownIce_ = ice;
  // Another width of a narrow picture shows other cells as outside it.
  const int pictureCols = below != nullptr ? below->shown : kScreenCols;
  if (!same || pictureCols != pictureCols_) {
    rowUnknown_.fill(true);
    shownBelowRows_ = -1;
  }
  pictureCols_ = pictureCols;
  // A window opened, closed or moved over them shows those cells another way: the rows it
  // covered and covers are sent again.
  const std::vector<Block> none;
  const std::vector<Block>& covered = below != nullptr ? below->covered : none;
  if (covered != covered_) {
    for (const std::vector<Block>* areas : {&std::as_const(covered_), &covered}) {
      for (const Block& a : *areas) {
        for (int r = std::max<int>(a.top, 1); r <= std::min<int>(a.bottom, kPictureRows); ++r)
          rowUnknown_[static_cast<size_t>(r - 1)] = true;
      }
    }
    covered_ = covered;
  }
  if (!(same && moveRows_ && MoveRows(cells))) shownHashKnown_.fill(false);
  const auto besideCells = static_cast<size_t>(view_.right * kPictureRows);
  const bool besideKnown = shownBeside_.size() == besideCells;
  if (!besideKnown) shownBeside_.assign(besideCells, ScreenCell{});
  for (int r = 0; r < kScreenRows; ++r) {
    const std::optional<int> line = LineOf(r);
    if (!line) continue;
    const int left = LeftOf(r);
    bool known = !rowUnknown_[static_cast<size_t>(r)];
    if (view_.right > 0 && below != nullptr && r < kPictureRows)
      PaintBeside(r, *line, *below, known && besideKnown);
    const auto from = static_cast<size_t>(r * kScreenCols + left);
    if (known && std::memcmp(&cells[from], &shown_[from],
                             static_cast<size_t>(view_.cols) * sizeof(ScreenCell)) == 0) {
      continue;
    }
    known = known && !SentWhole(&cells[from], &shown_[from], view_.cols);
    for (int c = left; c < left + view_.cols; ++c) {
      const auto i = static_cast<size_t>(r * kScreenCols + c);
      if (known && cells[i] == shown_[i]) continue;
      if (r < kPictureRows) {
        PutPictureCell(*line, r, c, c - left, cells[i], ice);
      } else {
        PutCell(*line, c - left, cells[i], ice);
      }
      shown_[i] = cells[i];
    }
  }
  rowUnknown_.fill(false);
  shownValid_ = true;
  if (view_.below > 0) PaintBelow(below != nullptr ? *below : RowsBelow{});
  if (panel != nullptr && PanelFits()) PaintPanel(*panel);
  if (screen.CursorHidden()) {
    ShowCursor(false);
  } else {
    const int row = std::clamp(screen.CursorRow(), 1, kScreenRows) - 1;
    MoveTo(LineOf(row).value_or(0),
           std::clamp(screen.CursorCol(), 1, kScreenCols) - 1 - LeftOf(row));
    ShowCursor(true);
  }
  out_ = nullptr;
}

}  // namespace mosaikon
