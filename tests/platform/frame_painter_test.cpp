// The painter's frames played through a terminal emulator: after rows moved (any run, up or
// down, by any distance, with cells changed around it) the terminal must hold exactly what a
// full repaint of the new screen gives, whichever strings the terminal offers for the move.
#include "platform/frame_painter.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "paint/palette_panel.h"
#include "picture/picture_store.h"
#include "platform/cp437.h"
#include "platform/palette.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

namespace mosaikon {
namespace {

std::string Expand(const char* format, int value) {
  return tiparm(format, value);
}

// What an xterm-style terminal of 256 colours offers; `moves` picks the strings for moving
// rows it has.
enum class Moves { RegionN, RegionOnce, InsertDeleteN, InsertDeleteOnce, None };

TerminalStrings XtermStrings(Moves moves) {
  TerminalStrings s;
  s.colours = 256;
  for (int pc = 0; pc < 16; ++pc) {
    s.setFg[static_cast<size_t>(pc)] = Expand("\x1b[38;5;%p1%dm", ColourFor(pc, 256).index);
    s.setBg[static_cast<size_t>(pc)] = Expand("\x1b[48;5;%p1%dm", ColourFor(pc, 256).index);
  }
  s.reset = "\x1b(B\x1b[m";
  s.bold = "\x1b[1m";
  s.blink = "\x1b[5m";
  s.reverse = "\x1b[7m";
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.hide = "\x1b[?25l";
  s.show = "\x1b[?12l\x1b[?25h";
  s.dim = "\x1b[2m";
  switch (moves) {
    case Moves::RegionN:
      s.indn = "\x1b[%p1%dS";
      s.rin = "\x1b[%p1%dT";
      [[fallthrough]];
    case Moves::RegionOnce:
      s.csr = "\x1b[%i%p1%d;%p2%dr";
      s.ind = "\n";
      s.ri = "\x1bM";
      break;
    case Moves::InsertDeleteN:
      s.il = "\x1b[%p1%dL";
      s.dl = "\x1b[%p1%dM";
      break;
    case Moves::InsertDeleteOnce:
      s.il1 = "\x1b[L";
      s.dl1 = "\x1b[M";
      break;
    case Moves::None:
      break;
  }
  return s;
}

// A terminal of the view's size; each cell read back as text, so two compare at once.
class Emulator {
 public:
  Emulator(int rows, int cols) : rows_(rows), cols_(cols), vt_(vterm_new(rows, cols), vterm_free) {
    vterm_set_utf8(vt_.get(), 1);
    screen_ = vterm_obtain_screen(vt_.get());
    vterm_screen_reset(screen_, 1);
  }
  void Feed(const std::string& bytes) { vterm_input_write(vt_.get(), bytes.data(), bytes.size()); }
  std::string Line(int row) const {
    std::string text;
    for (int c = 0; c < cols_; ++c) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{row, c}, &cell);
      text += std::to_string(cell.chars[0]) + ":" + Colour(cell.fg) + "/" + Colour(cell.bg) +
              (cell.attrs.bold ? "b" : "") + (cell.attrs.blink ? "k" : "") +
              (cell.attrs.reverse ? "r" : "") + " ";
    }
    return text;
  }
  std::string Cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
    return std::to_string(pos.row) + "," + std::to_string(pos.col);
  }
  int rows() const { return rows_; }

 private:
  static std::string Colour(const VTermColor& c) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return "d";
    if (VTERM_COLOR_IS_INDEXED(&c)) return std::to_string(c.indexed.idx);
    return std::to_string(c.rgb.red) + "." + std::to_string(c.rgb.green) + "." +
           std::to_string(c.rgb.blue);
  }
  int rows_;
  int cols_;
  std::unique_ptr<VTerm, decltype(&vterm_free)> vt_;
  VTermScreen* screen_ = nullptr;
};

void ExpectSameTerminal(const Emulator& got, const Emulator& want, const std::string& what) {
  for (int r = 0; r < want.rows(); ++r)
    ASSERT_EQ(got.Line(r), want.Line(r)) << what << " line " << r;
  ASSERT_EQ(got.Cursor(), want.Cursor()) << what;
}

ScreenCell RandomCell(std::mt19937& rng) {
  // Few characters and colours, so that rows repeat and runs of one look are common.
  const uint8_t chars[] = {' ', 0xB0, 0xB1, 0xDB, 'A', 'x'};
  return ScreenCell{chars[rng() % 6], static_cast<uint8_t>(rng() % 4 == 0 ? rng() % 256 : 0x07)};
}

void RandomRow(Screen::Page& page, int row, std::mt19937& rng) {
  const bool blank = rng() % 4 == 0;
  for (int c = 0; c < kScreenCols; ++c) {
    page[static_cast<size_t>(row * kScreenCols + c)] = blank ? ScreenCell{} : RandomCell(rng);
  }
}

// Moves picture rows [top, bottom] (0-based, of rows 0-23) by `by`, the rows left behind new.
void MoveRun(Screen::Page& page, int top, int bottom, int by, std::mt19937& rng) {
  const Screen::Page before = page;
  for (int r = top; r <= bottom; ++r) {
    const int from = r - by;
    if (from >= top && from <= bottom) {
      std::copy_n(&before[static_cast<size_t>(from * kScreenCols)], kScreenCols,
                  &page[static_cast<size_t>(r * kScreenCols)]);
    } else {
      RandomRow(page, r, rng);
    }
  }
}

struct ViewCase {
  const char* name;
  FrameView view;
};

const ViewCase kViews[] = {
    {"80x25", FrameView{}},
    // A larger terminal: the edge right of and under the screen must survive the moves.
    {"100x30", FrameView{30, 100, 25, 80, 0, 0, 0}},
    // A smaller one shows the part around the cursor.
    {"60x20", FrameView{20, 60, 20, 60, 3, 10, 0}},
};

class FramePainterMoves : public testing::TestWithParam<Moves> {};

TEST_P(FramePainterMoves, RandomMovesLeaveWhatAFullRepaintLeaves) {
  std::mt19937 rng(1234 + static_cast<unsigned>(GetParam()));
  for (const ViewCase& vc : kViews) {
    const FrameView& view = vc.view;
    for (int round = 0; round < 60; ++round) {
      Screen before;
      for (int r = 0; r < kScreenRows; ++r) RandomRow(before.Cells(), r, rng);
      before.SetCursor(1 + view.top + static_cast<int>(rng() % 10), 1 + view.left);
      Screen after;
      after.Cells() = before.Cells();
      const int runs = 1 + static_cast<int>(rng() % 2);
      for (int m = 0; m < runs; ++m) {
        const int top = static_cast<int>(rng() % 24);
        const int bottom = top + static_cast<int>(rng() % (24 - top));
        const int span = bottom - top + 1;
        const int by = (1 + static_cast<int>(rng() % span)) * (rng() % 2 == 0 ? 1 : -1);
        MoveRun(after.Cells(), top, bottom, by, rng);
      }
      for (int k = static_cast<int>(rng() % 5); k > 0; --k) {
        after.Cells()[rng() % kScreenCells] = RandomCell(rng);
      }
      after.Video().iceColours = round % 7 == 0;
      before.Video().iceColours = after.Video().iceColours;
      after.SetCursor(1 + view.top + static_cast<int>(rng() % 10), 1 + view.left + 5);

      Emulator moved(view.termLines, view.termCols);
      FramePainter painter(XtermStrings(GetParam()));
      painter.Blanked();
      std::string bytes;
      painter.Paint(before, view, bytes);
      moved.Feed(bytes);
      bytes.clear();
      painter.Paint(after, view, bytes);
      moved.Feed(bytes);

      Emulator whole(view.termLines, view.termCols);
      FramePainter fresh(XtermStrings(GetParam()));
      fresh.Blanked();
      std::string all;
      fresh.Paint(after, view, all);
      whole.Feed(all);
      ExpectSameTerminal(moved, whole, std::string(vc.name) + " round " + std::to_string(round));
    }
  }
}

// Frame after frame on one painter, which carries what it knows of the lines shown from one
// frame to the next: each frame's bytes are those of a painter made to look at every line
// again (a frame that changes nothing in between), and the terminal ends as a full repaint.
TEST(FramePainter, FramesInARowSendWhatLookingAgainSends) {
  std::mt19937 rng(99);
  for (const ViewCase& vc : kViews) {
    const FrameView& view = vc.view;
    FramePainter carried(XtermStrings(Moves::RegionN));
    FramePainter looking(XtermStrings(Moves::RegionN));
    carried.Blanked();
    looking.Blanked();
    Emulator terminal(view.termLines, view.termCols);
    Screen screen;
    for (int r = 0; r < kScreenRows; ++r) RandomRow(screen.Cells(), r, rng);
    screen.SetCursor(1 + view.top, 1 + view.left);
    std::string first;
    carried.Paint(screen, view, first);
    terminal.Feed(first);
    for (int frame = 0; frame < 200; ++frame) {
      std::string again;
      looking.Paint(screen, view, again);
      const int top = static_cast<int>(rng() % 24);
      const int bottom = top + static_cast<int>(rng() % (24 - top));
      const int by = (1 + static_cast<int>(rng() % 3)) * (rng() % 2 == 0 ? 1 : -1);
      if (std::abs(by) <= bottom - top) MoveRun(screen.Cells(), top, bottom, by, rng);
      for (int k = static_cast<int>(rng() % 3); k > 0; --k) {
        screen.Cells()[rng() % kScreenCells] = RandomCell(rng);
      }
      std::string got;
      carried.Paint(screen, view, got);
      std::string want;
      looking.Paint(screen, view, want);
      ASSERT_EQ(got, want) << vc.name << " frame " << frame;
      terminal.Feed(got);
    }
    Emulator whole(view.termLines, view.termCols);
    FramePainter fresh(XtermStrings(Moves::RegionN));
    fresh.Blanked();
    std::string all;
    fresh.Paint(screen, view, all);
    whole.Feed(all);
    ExpectSameTerminal(terminal, whole, vc.name);
  }
}

std::string MovesName(const testing::TestParamInfo<Moves>& param) {
  constexpr const char* kNames[] = {"RegionN", "RegionOnce", "InsertDeleteN", "InsertDeleteOnce",
                                    "None"};
  return kNames[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Strings, FramePainterMoves,
                         testing::Values(Moves::RegionN, Moves::RegionOnce, Moves::InsertDeleteN,
                                         Moves::InsertDeleteOnce, Moves::None),
                         MovesName);

// A busy picture with a row inserted or deleted in its middle, or the view scrolled: the
// terminal moves the rows, and only the row brought in (and the status row) is sent.
TEST(FramePainter, InsertedDeletedAndScrolledRowsCostAboutOneRow) {
  struct Case {
    const char* what;
    int top, bottom, by;
  };
  const Case cases[] = {{"insert at row 5", 5, 23, 1},
                        {"delete at row 5", 5, 23, -1},
                        {"view down by 3", 0, 23, -3},
                        {"view up by 10", 0, 23, 10}};
  for (Moves moves : {Moves::RegionN, Moves::InsertDeleteOnce}) {
    for (const Case& c : cases) {
      std::mt19937 rng(7);
      Screen screen;
      for (int i = 0; i < kScreenCells; ++i) {
        // Every cell its own colour: a repaint of a row costs well over 1000 bytes.
        screen.Cells()[static_cast<size_t>(i)] = ScreenCell{'#', static_cast<uint8_t>(rng())};
      }
      FramePainter painter(XtermStrings(moves));
      painter.Blanked();
      std::string bytes;
      painter.Paint(screen, FrameView{}, bytes);
      Emulator emu(kScreenRows, kScreenCols);
      emu.Feed(bytes);
      MoveRun(screen.Cells(), c.top, c.bottom, c.by, rng);
      bytes.clear();
      painter.Paint(screen, FrameView{}, bytes);
      emu.Feed(bytes);
      const auto rowsIn = static_cast<size_t>(std::abs(c.by));

      Emulator whole(kScreenRows, kScreenCols);
      FramePainter fresh(XtermStrings(moves));
      fresh.Blanked();
      std::string all;
      fresh.Paint(screen, FrameView{}, all);
      whole.Feed(all);
      ExpectSameTerminal(emu, whole, c.what);
      // A full repaint sends every row; the move about the rows brought in.
      EXPECT_LT(bytes.size(), (rowsIn + 1) * all.size() / kScreenRows) << c.what;
    }
  }
}

// The palette right of the picture on a wide terminal: after rows moved under it and the
// colour and set changed, the terminal holds what a fresh frame gives; a terminal narrower
// than the palette needs gets exactly the frame without it.
TEST(FramePainter, PaletteBesideThePictureSurvivesMovesAndFollowsChanges) {
  const CharSetTable sets = BuildCharSetTable();
  EditorState state;
  std::mt19937 rng(3);
  Screen screen;
  for (int r = 0; r < kScreenRows; ++r) RandomRow(screen.Cells(), r, rng);
  const FrameView wide{30, 120, 25, 80, 0, 0, 0};
  for (Moves moves : {Moves::RegionN, Moves::InsertDeleteOnce}) {
    FramePainter painter(XtermStrings(moves));
    painter.Blanked();
    Emulator emu(wide.termLines, wide.termCols);
    std::string bytes;
    painter.Paint(screen, wide, BuildPalettePanel(state, sets, false), bytes);
    emu.Feed(bytes);
    MoveRun(screen.Cells(), 2, 20, -3, rng);
    state.SetColour(12, 1);
    state.CurrentSet = 2;
    const PalettePanel changed = BuildPalettePanel(state, sets, true);
    bytes.clear();
    painter.Paint(screen, wide, changed, bytes);
    emu.Feed(bytes);

    Emulator whole(wide.termLines, wide.termCols);
    FramePainter fresh(XtermStrings(moves));
    fresh.Blanked();
    std::string all;
    fresh.Paint(screen, wide, changed, all);
    whole.Feed(all);
    ExpectSameTerminal(emu, whole, "after the moves");

    Emulator bare(wide.termLines, wide.termCols);
    FramePainter without(XtermStrings(moves));
    without.Blanked();
    std::string none;
    without.Paint(screen, wide, none);
    bare.Feed(none);
    EXPECT_NE(whole.Line(0), bare.Line(0)) << "no palette drawn";
  }
  const FrameView narrow{30, 99, 25, 80, 0, 0, 0};
  FramePainter a(XtermStrings(Moves::RegionN)), b(XtermStrings(Moves::RegionN));
  a.Blanked();
  b.Blanked();
  std::string with, without;
  a.Paint(screen, narrow, BuildPalettePanel(state, sets, false), with);
  b.Paint(screen, narrow, without);
  EXPECT_EQ(with, without);
}

// On a terminal taller than the screen, a tall picture's rows under the screen's: after the
// screen's rows moved, the rows below changed and the picture's end came up (the edge under
// it), the terminal holds what a fresh frame gives, the status row on its last line.
TEST(FramePainter, RowsBelowTheScreenFollowMovesAndTheirOwnChanges) {
  std::mt19937 rng(5);
  Screen screen;
  for (int r = 0; r < kScreenRows; ++r) RandomRow(screen.Cells(), r, rng);
  const FrameView tall{40, 100, 25, 80, 0, 0, 0, 15};
  const auto rowsOf = [&](int n) {
    RowsBelow below;
    below.tall = true;
    for (int i = 0; i < n * kScreenCols; ++i) below.cells.push_back(RandomCell(rng));
    return below;
  };
  for (Moves moves : {Moves::RegionN, Moves::InsertDeleteOnce}) {
    FramePainter painter(XtermStrings(moves));
    painter.Blanked();
    Emulator emu(tall.termLines, tall.termCols);
    std::string bytes;
    painter.Paint(screen, tall, nullptr, rowsOf(15), bytes);
    emu.Feed(bytes);
    for (int n : {15, 6, 0}) {
      MoveRun(screen.Cells(), 0, 23, -2, rng);
      const RowsBelow below = rowsOf(n);
      bytes.clear();
      painter.Paint(screen, tall, nullptr, below, bytes);
      emu.Feed(bytes);

      Emulator whole(tall.termLines, tall.termCols);
      FramePainter fresh(XtermStrings(moves));
      fresh.Blanked();
      std::string all;
      fresh.Paint(screen, tall, nullptr, below, all);
      whole.Feed(all);
      ExpectSameTerminal(emu, whole, std::to_string(n) + " rows below");
      // The screen's status row on the last line, a picture row (or the edge) under row 24.
      const Screen::Page& cells = screen.Cells();
      const auto first = [](const std::string& line) { return line.substr(0, line.find(':') + 1); };
      ASSERT_EQ(first(emu.Line(39)), std::to_string(Cp437Glyph(cells[24 * kScreenCols].ch)) + ":");
      if (n > 0) {
        ASSERT_EQ(first(emu.Line(24 + n - 1)),
                  std::to_string(Cp437Glyph(below.cells[(n - 1) * kScreenCols].ch)) + ":");
      }
      if (n < 15) {
        ASSERT_EQ(first(emu.Line(24 + n)), "9472:") << "the edge under the picture";
      }
    }
  }
  // Without rows below, the frame is the one without them.
  const FrameView plain{40, 100, 25, 80, 0, 0, 0};
  FramePainter a(XtermStrings(Moves::RegionN)), b(XtermStrings(Moves::RegionN));
  a.Blanked();
  b.Blanked();
  std::string with, without;
  a.Paint(screen, plain, nullptr, RowsBelow{}, with);
  b.Paint(screen, plain, without);
  EXPECT_EQ(with, without);
}

// A picture wider and taller than the screen on a terminal of 200 x 40: its columns right of
// the screen's 80 beside rows 1-24 and under them, the edge right of them and the palette
// beside that. Frame after frame the view moves (down, up and sideways) and cells change;
// the terminal holds what a fresh frame gives each time, and a frame never sends more than
// a fresh one does.
TEST(FramePainter, ColumnsRightOfTheScreenFollowTheViewAndTheirOwnChanges) {
  constexpr int kRows = 60, kCols = 260, kRight = 100, kBelow = 15;
  std::mt19937 rng(11);
  std::vector<ScreenCell> picture(static_cast<size_t>(kRows * kCols));
  for (ScreenCell& cell : picture) cell = RandomCell(rng);
  const auto at = [&](int row, int col) -> ScreenCell& {
    return picture[static_cast<size_t>(row * kCols + col)];
  };
  const CharSetTable sets = BuildCharSetTable();
  EditorState state;
  const PalettePanel panel = BuildPalettePanel(state, sets, false);
  const FrameView wide{40, 200, 25, 80, 0, 0, 0, kBelow, kRight};
  // The screen and what lies around it with the view's corner at (top, left), from 0.
  const auto frame = [&](int top, int left, Screen& screen) {
    RowsBelow around;
    around.tall = true;
    around.right = kRight;
    for (int r = 0; r < kPictureRows; ++r) {
      for (int c = 0; c < kScreenCols; ++c)
        screen.Cells()[static_cast<size_t>(r * kScreenCols + c)] = at(top + r, left + c);
      for (int c = 0; c < kRight; ++c) around.beside.push_back(at(top + r, left + kScreenCols + c));
    }
    for (int r = 0; r < kBelow; ++r) {
      for (int c = 0; c < kScreenCols + kRight; ++c)
        around.cells.push_back(at(top + kPictureRows + r, left + c));
    }
    screen.SetCursor(1 + static_cast<int>(rng() % 24), 1 + static_cast<int>(rng() % 80));
    return around;
  };
  for (Moves moves : {Moves::RegionN, Moves::InsertDeleteOnce, Moves::None}) {
    FramePainter painter(XtermStrings(moves));
    painter.Blanked();
    Emulator emu(wide.termLines, wide.termCols);
    int top = 0, left = 0;
    for (int step = 0; step < 40; ++step) {
      Screen screen;
      const RowsBelow around = frame(top, left, screen);
      std::string bytes;
      painter.Paint(screen, wide, &panel, around, bytes);
      emu.Feed(bytes);

      Emulator whole(wide.termLines, wide.termCols);
      FramePainter fresh(XtermStrings(moves));
      fresh.Blanked();
      std::string all;
      fresh.Paint(screen, wide, &panel, around, all);
      whole.Feed(all);
      const std::string what = "step " + std::to_string(step);
      ExpectSameTerminal(emu, whole, what);
      ASSERT_LE(bytes.size(), all.size()) << what;
      const auto first = [](const std::string& line, int col) {
        std::string cell;
        size_t from = 0;
        for (int c = 0; c < col; ++c) from = line.find(' ', from) + 1;
        return line.substr(from, line.find(':', from) - from);
      };
      // The picture's next column right of the screen's last, on a row and under them.
      ASSERT_EQ(first(emu.Line(3), 80), std::to_string(Cp437Glyph(around.beside[3 * kRight].ch)));
      ASSERT_EQ(first(emu.Line(30), 80 + kRight - 1),
                std::to_string(Cp437Glyph(around.cells[6 * (80 + kRight) + 80 + kRight - 1].ch)));
      ASSERT_EQ(first(emu.Line(3), 80 + kRight), "9474") << "the edge right of them";

      // Down, up or sideways by a few, and a few cells changed anywhere.
      switch (rng() % 3) {
        case 0:
          top = std::clamp(top + static_cast<int>(rng() % 7) - 3, 0, kRows - kPictureRows - kBelow);
          break;
        case 1:
          left = std::clamp(left + static_cast<int>(rng() % 7) - 3, 0, kCols - 80 - kRight);
          break;
        default:
          break;
      }
      for (int k = static_cast<int>(rng() % 4); k > 0; --k)
        picture[rng() % picture.size()] = RandomCell(rng);
    }
  }
}

// A cell of an emulator's line as Line() gives it: "character:fg/bg" and its modes.
std::string CellOf(const std::string& line, int col) {
  size_t from = 0;
  for (int c = 0; c < col; ++c) from = line.find(' ', from) + 1;
  return line.substr(from, line.find(' ', from) - from);
}

// A picture narrower than the screen, on an 80 x 25 terminal and on a taller and wider one
// with rows below: the edge right of its last column on rows 1-24 and below them, nothing
// right of it but a window drawn over those columns. Frame after frame rows move, the window
// comes and goes and the width changes; the terminal holds what a fresh frame gives.
TEST(FramePainter, ANarrowPictureShowsItsEdgeAndWindowsOverTheColumnsRightOfIt) {
  constexpr int kBelow = 15;
  std::mt19937 rng(17);
  const FrameView views[] = {FrameView{}, FrameView{40, 100, 25, 80, 0, 0, 0, kBelow}};
  const ScreenCell window{'W', 0x1F};
  const std::string grey = ":" + std::to_string(ColourFor(8, 256).index) + "/d";
  for (const FrameView& view : views) {
    const bool tall = view.below > 0;
    for (Moves moves : {Moves::RegionN, Moves::InsertDeleteOnce}) {
      FramePainter painter(XtermStrings(moves));
      painter.Blanked();
      Emulator emu(view.termLines, view.termCols);
      Screen screen;
      for (int r = 0; r < kScreenRows; ++r) RandomRow(screen.Cells(), r, rng);
      for (int step = 0; step < 30; ++step) {
        const int width = step < 20 ? 40 : step < 25 ? 61 : 80;
        const bool windowShown = step % 3 == 1;
        MoveRun(screen.Cells(), 2, 20, step % 2 == 0 ? 2 : -1, rng);
        for (int r = 0; r < kPictureRows; ++r) {
          for (int c = width; c < kScreenCols; ++c)
            screen.Cells()[static_cast<size_t>(r * kScreenCols + c)] = PictureStore::kBlank;
        }
        if (windowShown) {
          for (int r = 5; r <= 8; ++r) {
            for (int c = 30; c < 70; ++c)
              screen.Cells()[static_cast<size_t>(r * kScreenCols + c)] = window;
          }
          // A field of the window in the very blank the view leaves right of the picture.
          for (int c = 35; c < 65; ++c)
            screen.Cells()[static_cast<size_t>(7 * kScreenCols + c)] = PictureStore::kBlank;
        }
        RowsBelow below;
        below.tall = tall;
        below.shown = width;
        if (windowShown) below.covered.push_back(Block{6, 31, 9, 70});
        const int rowsBelow = tall ? (step % 2 == 0 ? kBelow : 6) : 0;
        for (int r = 0; r < rowsBelow; ++r) {
          for (int c = 0; c < kScreenCols; ++c)
            below.cells.push_back(c < width ? RandomCell(rng) : PictureStore::kBlank);
        }
        screen.SetCursor(1 + static_cast<int>(rng() % 24), 1 + static_cast<int>(rng() % 40));
        std::string bytes;
        painter.Paint(screen, view, nullptr, below, bytes);
        emu.Feed(bytes);

        Emulator whole(view.termLines, view.termCols);
        FramePainter fresh(XtermStrings(moves));
        fresh.Blanked();
        std::string all;
        fresh.Paint(screen, view, nullptr, below, all);
        whole.Feed(all);
        const std::string what = "step " + std::to_string(step) + (tall ? " tall" : "");
        ExpectSameTerminal(emu, whole, what);
        if (width == kScreenCols) continue;
        // The edge in dark grey right of the picture's last column, nothing after it.
        ASSERT_EQ(CellOf(emu.Line(2), width), "9474" + grey) << what;
        ASSERT_EQ(CellOf(emu.Line(2), width + 1), "32:d/d") << what;
        ASSERT_EQ(CellOf(emu.Line(23), width), "9474" + grey) << what;
        // A window over those columns shows whole.
        ASSERT_EQ(CellOf(emu.Line(6), width).substr(0, 3), windowShown ? "87:" : "947") << what;
        ASSERT_EQ(CellOf(emu.Line(6), 69).substr(0, 3), windowShown ? "87:" : "32:") << what;
        ASSERT_EQ(CellOf(emu.Line(7), width),
                  windowShown ? "32:" + std::to_string(ColourFor(15, 256).index) + "/" +
                                    std::to_string(ColourFor(0, 256).index)
                              : "9474" + grey)
            << what;
        if (tall) {
          // Under row 24 the edge goes on beside the rows below, and turns under the last.
          ASSERT_EQ(CellOf(emu.Line(24 + rowsBelow - 1), width), "9474" + grey) << what;
          if (rowsBelow < kBelow) {
            ASSERT_EQ(CellOf(emu.Line(24 + rowsBelow), width), "9496" + grey) << what;
            ASSERT_EQ(CellOf(emu.Line(24 + rowsBelow), width - 1), "9472" + grey) << what;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace mosaikon
