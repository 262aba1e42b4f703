// The scrolls and area operations move whole rows; here they are held against a plain
// cell-by-cell walk, on random areas (also ones that run over row ends or out of the
// target), on targets of other widths, on the art of the test data, and through AVATAR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "files/avatar_interpreter.h"
#include "files/byte_stream.h"
#include "screen/screen.h"

namespace mosaikon {
namespace {

// Every operation one cell at a time, in the order of the nested loops over its rectangle.
class PlainCells {
 public:
  // The cells are borrowed: the caller keeps rows * cols of them alive and in place for as long as
  // this object is used.
  PlainCells(ScreenCell* base, int rows, int cols) : base_(base), rows_(rows), cols_(cols) {}

  // Linear cell index where the last fill or scroll left the output position, kept unmasked, so it
  // may be negative or beyond the target. Save, Restore and zero-sized operations leave it as it
  // was.
  int output = 0;

  // Sizes count by their low eight bits, so 300 rows are 44 and 256 are none. The mask sits here
  // because Scroll calls FillIndex with sizes it has already masked.
  void Fill(int row, int col, int rows, int cols, uint16_t attr, uint8_t ch) {
    FillIndex(IndexOf(row, col), rows & 0xFF, cols & 0xFF, attr, ch);
  }
  void FillAttr(int row, int col, int rows, int cols, uint16_t attr) {
    rows &= 0xFF;
    cols &= 0xFF;
    // With CharsOnly there is no colour to write, so the call ends before the output position is
    // touched, just as for an empty area.
    if (IsCharsOnly(attr) || rows == 0 || cols == 0) return;
    const int index = IndexOf(row, col);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        if (ScreenCell* cell = At(index + r * cols_ + c)) cell->attr = static_cast<uint8_t>(attr);
      }
    }
    // One past the last cell of the last row. On 80 columns, 2 rows of 4 at row 2, column 3 start
    // at index 82 and end at 82 + 80 + 4 = 166, which is row 3, column 7.
    output = index + (rows - 1) * cols_ + cols;
  }
  // Buffer slots that stand for cells outside the target receive {0, 0}, while slots past the
  // buffer's end are skipped. If bwidth is less than cols, the buffer rows overlap and the later
  // row wins, so the loop order is part of the result.
  void Save(int row, int col, int rows, int cols, int brow, int bcol, int bwidth,
            std::vector<ScreenCell>& buffer) {
    const int index = IndexOf(row, col);
    for (int r = 0; r < (rows & 0xFF); ++r) {
      for (int c = 0; c < (cols & 0xFF); ++c) {
        const size_t b = Buffer(brow, bcol, bwidth, r, c);
        const ScreenCell* from = At(index + r * cols_ + c);
        if (b < buffer.size()) buffer[b] = from ? *from : ScreenCell{0, 0};
      }
    }
  }
  // The mirror of Save, except that a cell without a buffer slot keeps what it had instead of
  // being zeroed.
  void Restore(int row, int col, int rows, int cols, int brow, int bcol, int bwidth,
               const std::vector<ScreenCell>& buffer) {
    const int index = IndexOf(row, col);
    for (int r = 0; r < (rows & 0xFF); ++r) {
      for (int c = 0; c < (cols & 0xFF); ++c) {
        const size_t b = Buffer(brow, bcol, bwidth, r, c);
        ScreenCell* to = At(index + r * cols_ + c);
        if (to && b < buffer.size()) *to = buffer[b];
      }
    }
  }
  // Scrolls by one row, times over, with no shortcut for large counts; that makes it the yardstick
  // for the faster code. With times 0 nothing moves and output stays.
  void Scroll(bool up, int row, int col, int rows, int cols, uint16_t attr, int times) {
    rows &= 0xFF;
    cols &= 0xFF;
    if (rows == 0 || cols == 0) return;
    const int top = IndexOf(row, col);
    for (int i = 0; i < times; ++i) {
      if (up) {
        for (int r = 0; r + 1 < rows; ++r) {
          for (int c = 0; c < cols; ++c) Copy(top + r * cols_ + c, top + (r + 1) * cols_ + c);
        }
        FillIndex(top + (rows - 1) * cols_, 1, cols, attr, ' ');
        // FillIndex has just set output behind the blanks; a scroll leaves it on the first blank
        // cell instead.
        output = top + (rows - 1) * cols_;
      } else {
        // Runs from the bottom up so that a row is read before it is overwritten. In an area wider
        // than the target, a later column still reads what an earlier one wrote: with 10 columns
        // and an area of 12, c = 0 fills the start of row r and c = 10 copies that on to row r +
        // 1.
        for (int r = rows - 1; r > 0; --r) {
          for (int c = 0; c < cols; ++c) Copy(top + r * cols_ + c, top + (r - 1) * cols_ + c);
        }
        FillIndex(top, 1, cols, attr, ' ');
        output = top;
      }
    }
  }

 private:
  // Row and column are 1-based and masked to eight bits. Row 0 gives a negative index, and a
  // column past the width lands on a following row.
  int IndexOf(int row, int col) const { return ((row & 0xFF) - 1) * cols_ + (col & 0xFF) - 1; }
  ScreenCell* At(int index) {
    // Only the linear index is checked, so running over a row's end is allowed and just the
    // target's two ends cut off.
    return index < 0 || index >= rows_ * cols_ ? nullptr : base_ + index;
  }
  static size_t Buffer(int brow, int bcol, int bwidth, int r, int c) {
    // A position before the buffer's start turns into a huge size_t, so the callers' single test
    // against buffer.size() rejects both ends.
    return static_cast<size_t>(((brow & 0xFF) - 1 + r) * (bwidth & 0xFF) + (bcol & 0xFF) - 1 + c);
  }
  // If either end is outside the target, the destination keeps its old cell; nothing is blanked
  // for a missing source.
  void Copy(int to, int from) {
    ScreenCell* dst = At(to);
    const ScreenCell* src = At(from);
    if (dst && src) *dst = *src;
  }
  void FillIndex(int index, int rows, int cols, uint16_t attr, uint8_t ch) {
    if (rows == 0 || cols == 0) return;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        if (ScreenCell* cell = At(index + r * cols_ + c)) {
          cell->ch = ch;
          if (!IsCharsOnly(attr)) cell->attr = static_cast<uint8_t>(attr);
        }
      }
    }
    output = index + (rows - 1) * cols_ + cols;
  }

  ScreenCell* base_;
  int rows_;
  int cols_;
};

// Holds the same picture twice, once behind the screen and once behind the plain walk. Start must
// come first in a test; after it, each operation goes to both sides with the same arguments, and
// ExpectSame compares the cells.
class ScreenFastPathsTest : public ::testing::Test {
 protected:
  // Points the screen at a buffer of rows x cols (or page 0) holding cells, and the plain
  // walk at a copy of it.
  void Start(const std::vector<ScreenCell>& cells, int rows, int cols, bool page0) {
    if (page0) {
      std::copy(cells.begin(), cells.end(), screen.Cells().begin());
      // Earlier rounds may have left the target on the window buffer, and Fast() reads through the
      // target, so it has to come back to page 0 here.
      screen.VideoInit();
    } else {
      window.assign(cells.begin(), cells.end());
      // The size is in bytes, two per cell; the largest window used, 30 x 120, takes 7200.
      screen.Target() = OutputTarget{.base = window.data(),
                                     .size = static_cast<uint16_t>(rows * cols * 2),
                                     .rows = static_cast<uint8_t>(rows),
                                     .cols = static_cast<uint8_t>(cols)};
    }
    plainCells.assign(cells.begin(), cells.end());
    // Built anew after the assign, since that may move the storage the old walk pointed into.
    plain.emplace(plainCells.data(), rows, cols);
    plain->output = 0;
  }
  std::span<const ScreenCell> Fast() const {
    const OutputTarget& t = screen.Target();
    return {t.base, static_cast<size_t>(t.rows * t.cols)};
  }
  std::vector<ScreenCell> RandomCells(size_t n) {
    std::vector<ScreenCell> cells(n);
    for (auto& c : cells) c = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
    return cells;
  }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

  // One random operation on both; rectangles are mostly sensible, sometimes wild.
  void RandomOperation() {
    const bool wild = Pick(0, 3) == 0;
    // The sensible ranges fit a page of 25 x 80: from row 20 at most 6 rows are taken, ending on
    // row 25. On smaller targets even these run off the edge.
    const int row = wild ? Pick(0, 260) : Pick(1, 25);
    const int col = wild ? Pick(0, 260) : Pick(1, 80);
    const int rows = wild ? Pick(0, 300) : Pick(1, 26 - std::min(row, 25));
    const int cols = wild ? Pick(0, 300) : Pick(1, 81 - std::min(col, 80));
    const uint16_t attr = Pick(0, 2) == 0 ? CharsOnly : static_cast<uint16_t>(Pick(0, 255));
    const int times = Pick(0, 1) ? 1 : Pick(1, 255);
    const auto ch = static_cast<uint8_t>(Pick(0, 255));
    switch (Pick(0, 5)) {
      case 0:
        screen.FillRect(row, col, rows, cols, attr, ch);
        plain->Fill(row, col, rows, cols, attr, ch);
        break;
      case 1:
        screen.FillAttr(row, col, rows, cols, attr);
        plain->FillAttr(row, col, rows, cols, attr);
        break;
      case 2:
      case 3: {
        const bool up = Pick(0, 1) == 0;
        if (up) {
          screen.ScrollUp(row, col, rows, cols, attr, times);
        } else {
          screen.ScrollDown(row, col, rows, cols, attr, times);
        }
        plain->Scroll(up, row, col, rows, cols, attr, times);
        break;
      }
      default: {
        const int brow = Pick(0, 30);
        const int bcol = Pick(0, 90);
        const int bwidth = Pick(0, 1) ? cols : Pick(0, 255);
        // Both buffers start with the same random cells, so a slot written by one side alone shows
        // up. They may be shorter than the area needs, or empty.
        std::vector<ScreenCell> fast = RandomCells(static_cast<size_t>(Pick(0, 4000)));
        std::vector<ScreenCell> slow = fast;
        if (Pick(0, 1) == 0) {
          screen.SaveSubRect(row, col, rows, cols, brow, bcol, bwidth, fast);
          plain->Save(row, col, rows, cols, brow, bcol, bwidth, slow);
          ASSERT_TRUE(fast == slow) << "save " << row << "," << col << " " << rows << "x" << cols;
        } else {
          screen.RestoreSubRect(row, col, rows, cols, brow, bcol, bwidth, fast);
          plain->Restore(row, col, rows, cols, brow, bcol, bwidth, slow);
        }
        return;  // leaves the output position alone
      }
    }
    // The screen keeps the position in 15 bits, so the plain index is cut the same way: scrolling
    // down at row 0, column 0 on 80 columns gives -81, which compares as 32687.
    ASSERT_EQ(screen.Target().outputPos, static_cast<uint16_t>(plain->output & 0x7FFF))
        << row << "," << col << " " << rows << "x" << cols;
  }

  void ExpectSame(const char* what) {
    const auto fast = Fast();
    // Giving both end iterators makes a difference in length fail too.
    ASSERT_TRUE(std::equal(fast.begin(), fast.end(), plainCells.begin(), plainCells.end())) << what;
  }

  // A fixed seed, and a fresh fixture for each test, so a failing round comes back on the next
  // run.
  std::mt19937 rng{20261220};
  Screen screen;
  std::vector<ScreenCell> window;
  std::vector<ScreenCell> plainCells;
  std::optional<PlainCells> plain;
};

TEST_F(ScreenFastPathsTest, RandomOperationsOnPageZeroAndOnOtherTargets) {
  for (int round = 0; round < 150; ++round) {
    const bool page0 = round % 3 == 0;
    const int rows = page0 ? kScreenRows : Pick(1, 30);
    const int cols = page0 ? kScreenCols : Pick(1, 120);
    Start(RandomCells(static_cast<size_t>(rows * cols)), rows, cols, page0);
    // The operations pile up on one picture; comparing after each names the first that differs.
    for (int op = 0; op < 40; ++op) {
      ASSERT_NO_FATAL_FAILURE(RandomOperation());
      ASSERT_NO_FATAL_FAILURE(ExpectSame("random operation"));
    }
  }
}

// Areas wider than the row, where one scroll carries cells over several rows, scrolled about
// as often as it takes them to settle and more: offsets off the target's start and end,
// narrow and wide targets, blanks that keep the colours or not.
TEST_F(ScreenFastPathsTest, WrappingScrollsLeaveWhatOneScrollAtATimeLeaves) {
  for (int round = 0; round < 1200; ++round) {
    const bool page0 = round % 3 == 0;
    const int rows = page0 ? kScreenRows : Pick(1, 30);
    const int cols = page0 ? kScreenCols : Pick(1, 120);
    Start(RandomCells(static_cast<size_t>(rows * cols)), rows, cols, page0);
    const bool far = Pick(0, 4) == 0;
    const int row = far ? Pick(0, 255) : Pick(0, rows + 1);
    const int col = far ? Pick(0, 255) : Pick(0, cols + 1);
    const int areaRows = Pick(1, 30);
    const int areaCols = Pick(0, 3) == 0 ? Pick(1, 255) : Pick(std::min(cols, 255), 255);
    // The most rows a cell can be carried over: beyond it every scroll leaves the same.
    const int settled = ((areaRows - 1) * cols + areaCols - 1) / cols;
    // Mostly picks counts around the settling point, where a shortcut would be off by one. The
    // clamp is needed at both ends: settled can be 0, or 283 for 30 rows of 255 cells on a single
    // column.
    const int times = std::clamp(Pick(0, 3) == 0 ? 255 : settled + Pick(-2, 3), 1, 255);
    const uint16_t attr = Pick(0, 1) ? CharsOnly : static_cast<uint16_t>(Pick(0, 255));
    // Direction alternates by twos and page 0 comes by threes, so both directions meet page 0
    // within six rounds.
    const bool up = round % 2 == 0;
    if (up) {
      screen.ScrollUp(row, col, areaRows, areaCols, attr, times);
    } else {
      screen.ScrollDown(row, col, areaRows, areaCols, attr, times);
    }
    plain->Scroll(up, row, col, areaRows, areaCols, attr, times);
    ASSERT_NO_FATAL_FAILURE(ExpectSame(up ? "wrapping scroll up" : "wrapping scroll down"))
        << rows << "x" << cols << " at " << row << "," << col << " " << areaRows << "x" << areaCols
        << " times " << times;
    ASSERT_EQ(screen.Target().outputPos, static_cast<uint16_t>(plain->output & 0x7FFF));
  }
}

TEST_F(ScreenFastPathsTest, RandomOperationsOnTheArt) {
  const char* dir = std::getenv("MOSAIKON_ART_DIR");
  // An unset or empty variable falls back to the directory compiled in.
  const std::filesystem::path art = dir && *dir ? dir : MOSAIKON_ART_DIR;
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(art)) {
    if (!entry.is_regular_file() || entry.path().filename() == "SOURCES.md") continue;
    // The picture is drawn on a screen of its own and then copied, so both sides start from
    // identical cells.
    Screen loaded;
    TerminalState terminal;
    terminal.TerminalInit(7, 7, 24, 80);
    AnsiInterpreter ansi{loaded, terminal};
    AvatarInterpreter avatar{loaded, terminal, ansi};
    FileByteStream stream;
    ASSERT_TRUE(stream.Open(entry.path().string()));
    avatar.DrawStream(stream);
    const std::vector<ScreenCell> cells(loaded.Cells().begin(), loaded.Cells().end());
    Start(cells, kScreenRows, kScreenCols, true);
    for (int op = 0; op < 20; ++op) {
      ASSERT_NO_FATAL_FAILURE(RandomOperation());
      ASSERT_NO_FATAL_FAILURE(ExpectSame(entry.path().filename().c_str()));
    }
    ++pictures;
  }
  // Without this a nearly empty directory would let the test pass having compared next to nothing.
  EXPECT_GT(pictures, 40);
}

// Random AVATAR streams of scroll, fill and position codes against the same codes done
// one scroll at a time.
TEST_F(ScreenFastPathsTest, RandomAvatarAreaStreams) {
  // The plain walk is carried out while the stream is being built, and the screen catches up in a
  // single DrawStream at the end.
  for (int round = 0; round < 40; ++round) {
    const std::vector<ScreenCell> cells = RandomCells(kScreenCells);
    Start(cells, kScreenRows, kScreenCols, true);
    TerminalState terminal;
    terminal.TerminalInit(7, 7, 24, 80);
    AnsiInterpreter ansi{screen, terminal};
    AvatarInterpreter avatar{screen, terminal, ansi};
    std::string stream;
    // The fill code carries no position, so the last one sent is tracked here for the plain walk.
    // Fills and scrolls are expected not to move it.
    int row = 1;
    int col = 1;
    for (int code = 0; code < 12; ++code) {
      const auto b = [&](int v) { stream.push_back(static_cast<char>(v)); };
      switch (Pick(0, 2)) {
        case 0: {
          const bool up = Pick(0, 1) == 0;
          const int n = Pick(0, 255);
          const int upper = Pick(0, 30);
          const int left = Pick(0, 90);
          const int lower = Pick(0, 30);
          const int right = Pick(0, 1) ? Pick(0, 255) : Pick(left, std::max(left, 81));
          b(22), b(up ? 10 : 11), b(n), b(upper), b(left), b(lower), b(right);
          // The lower and right edges are exclusive, and the rows are cut at row 25: upper 20 with
          // lower 30 gives min(10, 6) = 6.
          const int rows = std::min(lower - upper, 25 - upper + 1);
          // Codes with a count of 0 or an empty area are still sent; the interpreter has to
          // consume their bytes and change nothing.
          if (n >= 1 && lower > upper && right > left && rows >= 1) {
            plain->Scroll(up, upper, left, rows, right - left, CharsOnly, n);
          }
          break;
        }
        case 1: {
          const int a = Pick(0, 255);
          const int ch = Pick(32, 255);
          const int lines = Pick(0, 30);
          const int cols = Pick(0, 255);
          b(22), b(13), b(a), b(ch), b(lines), b(cols);
          const int rows = std::min(lines, 25 - row + 1);
          // The colour's top bit is dropped before filling, and only the rows are cut to the page;
          // columns may run on into the next rows.
          if (lines >= 1 && cols >= 1 && rows >= 1)
            plain->Fill(row, col, rows, cols, a & 0x7F, static_cast<uint8_t>(ch));
          break;
        }
        default:
          row = Pick(1, 24);
          col = Pick(1, 80);
          b(22), b(8), b(row), b(col);
          break;
      }
    }
    StringByteStream bytes(stream);
    avatar.DrawStream(bytes);
    ASSERT_NO_FATAL_FAILURE(ExpectSame("avatar stream"));
  }
}

}  // namespace
}  // namespace mosaikon
