/*
 * Writes, fills, copies and scrolls rectangles of character cells in the current target. Rows and
 * columns come in 1-based and become one linear cell index, which may lie outside the target; At
 * and Clip then drop the cells that do. Because the index is linear, what runs past the right edge
 * goes on in the next row. Writes, fills and scrolls also move the output position by the same
 * arithmetic, even where cells were dropped, and the calls that draw at the output go on from
 * there.
 */
#include "screen/screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "screen/settled_scroll.h"

namespace mosaikon {

namespace {

// Arguments count by their low byte only: 256 becomes 0 and -1 becomes 255.
int Low8(int v) {
  return v & 0xFF;
}

// Text ends at its first NUL, so a field kept in a NUL-padded buffer (a name, a record's
// text) shows only what it holds, and text never writes a NUL into a cell.
std::string_view UpToNul(std::string_view text) {
  auto nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Copies count cells one after the other from the first, as a plain loop would: where the
// source starts before the destination and runs into it, its start repeats.
void CopyAscending(ScreenCell* dst, const ScreenCell* src, int count) {
  if (count <= 0 || dst == src) return;
  const auto n = static_cast<size_t>(count);
  // In these cases no source cell is overwritten before a plain loop would have read it, so
  // memmove gives the same result.
  if (src > dst || src + n <= dst) {
    std::memmove(dst, src, n * sizeof(ScreenCell));
    return;
  }
  const auto period = static_cast<size_t>(dst - src);
  std::memcpy(dst, src, period * sizeof(ScreenCell));
  // What is already written serves as the source, so the run doubles without overlapping: with a
  // period of 2 and 7 cells, done goes 2, 4, 7.
  for (size_t done = period; done < n;) {
    const size_t more = std::min(done, n - done);
    std::memcpy(dst + done, dst, more * sizeof(ScreenCell));
    done += more;
  }
}

// The row a scroll leaves behind: blanks, in attr or in the colours of the row it came from.
class ScreenBlankRow {
 public:
  // Takes its colours at construction, so the row at from may be overwritten afterwards. The array
  // holds 256 cells, enough because the scrolls cut cols to 8 bits first.
  ScreenBlankRow(const ScreenCell* from, int cols, uint16_t attr)
      : cols_(static_cast<size_t>(cols)) {
    for (size_t c = 0; c < cols_; ++c) {
      cells_[c] = {' ', IsCharsOnly(attr) ? from[c].attr : static_cast<uint8_t>(attr)};
    }
  }
  void CopyTo(ScreenCell* to) const { std::memcpy(to, cells_.data(), cols_ * sizeof(ScreenCell)); }

 private:
  size_t cols_;
  std::array<ScreenCell, 256> cells_;
};

}  // namespace

Screen::Screen() {
  VideoInit();
}

// Nothing is refused here: in 80 columns, row 2, column 0 gives 79, the last cell of row 1, and
// row 0, column 1 gives -80, which is off the target.
int Screen::IndexOf(int row, int col) const {
  return (Low8(row) - 1) * target_.cols + (Low8(col) - 1);
}

ScreenCell* Screen::At(int index) {
  if (index < 0 || index >= target_.rows * target_.cols || target_.base == nullptr) {
    return nullptr;
  }
  return target_.base + index;
}

const ScreenCell* Screen::At(int index) const {
  return const_cast<Screen*>(this)->At(index);
}

// An index above the top is stored wrapped: -1 reads back as 32767.
void Screen::SetOutputIndex(int index) {
  target_.outputPos = OutputPosOf(index);
}

void Screen::WriteString(int index, uint16_t attr, std::string_view text) {
  text = UpToNul(text);
  for (char c : text) {
    if (ScreenCell* cell = At(index)) {
      cell->ch = static_cast<uint8_t>(c);
      if (!IsCharsOnly(attr)) cell->attr = static_cast<uint8_t>(attr);
    }
    // Dropped characters count as well: text starting at index -2 shows from its third character,
    // and the output position still ends right behind the text.
    ++index;
  }
  SetOutputIndex(index);
}

void Screen::PutText(int row, int col, uint16_t attr, std::string_view text) {
  WriteString(IndexOf(row, col), attr, text);
}

void Screen::PutTextCentered(int row, int left, int right, uint16_t attr, std::string_view text) {
  int length = static_cast<int>(UpToNul(text).size());
  // Twice the number of columns before the text. Ten characters between columns 1 and 80 give 70,
  // so the text starts at column 36; with eleven, the odd blank goes to the right.
  int twice = Low8(left) + Low8(right) - 1 - length;
  int start = (twice >= 0 ? twice / 2 : (twice - 1) / 2) + 1;  // floor, also when too long
  PutText(row, start, attr, text);
}

void Screen::PutTextAtOutput(uint16_t attr, std::string_view text) {
  WriteString(OutputIndex(), attr, text);
}

// The part of the run that lies in the target, end exclusive: index -3 with count 10 gives 0 to 7.
// A negative count is taken as none.
Screen::Span Screen::Clip(int index, int count) const {
  return {std::max(index, 0), std::min(index + std::max(count, 0), TargetCells())};
}

void Screen::FillIndex(int index, int rows, int cols, uint16_t attr, uint8_t ch) {
  rows = Low8(rows);
  cols = Low8(cols);
  if (rows == 0 || cols == 0) return;
  for (int r = 0; r < rows; ++r) {
    const Span span = Clip(index + r * target_.cols, cols);
    if (span.size() == 0) continue;
    ScreenCell* cells = target_.base + span.first;
    if (IsCharsOnly(attr)) {
      for (int i = 0; i < span.size(); ++i) cells[i].ch = ch;
    } else {
      std::fill_n(cells, span.size(), ScreenCell{ch, static_cast<uint8_t>(attr)});
    }
  }
  // One past the last cell of the bottom row: 2 rows of 10 from index 0 in 80 columns leave the
  // position at 90.
  SetOutputIndex(index + (rows - 1) * target_.cols + cols);
}

void Screen::FillRect(int row, int col, int rows, int cols, uint16_t attr, uint8_t ch) {
  FillIndex(IndexOf(row, col), rows, cols, attr, ch);
}

void Screen::FillRectAtOutput(int rows, int cols, uint16_t attr, uint8_t ch) {
  FillIndex(OutputIndex(), rows, cols, attr, ch);
}

void Screen::FillAttr(int row, int col, int rows, int cols, uint16_t attr) {
  rows = Low8(rows);
  cols = Low8(cols);
  // With characters only there is no colour to write, and the output position stays too.
  if (IsCharsOnly(attr) || rows == 0 || cols == 0) return;
  const int index = IndexOf(row, col);
  for (int r = 0; r < rows; ++r) {
    const Span span = Clip(index + r * target_.cols, cols);
    for (int i = span.first; i < span.last; ++i) target_.base[i].attr = static_cast<uint8_t>(attr);
  }
  SetOutputIndex(index + (rows - 1) * target_.cols + cols);
}

void Screen::SaveSubRect(int row, int col, int rows, int cols, int brow, int bcol, int bwidth,
                         std::span<ScreenCell> buffer) const {
  const int index = IndexOf(row, col);
  for (int r = 0; r < Low8(rows); ++r) {
    // Buffer cells out of its range are skipped, screen cells out of the target read as 0.
    const SubRectRow s = SubRow(index, r, cols, brow, bcol, bwidth, buffer.size());
    for (int c = s.first; c < s.last; ++c) {
      if (s.index0 + c < s.on.first || s.index0 + c >= s.on.last)
        buffer[static_cast<size_t>(s.buffer0 + c)] = ScreenCell{0, 0};
    }
    if (s.on.size() > 0) {
      // on.first - index0 is the column where the row enters the target; adding it to the buffer's
      // row start makes both sides skip the same cells.
      CopyAscending(buffer.data() + (s.buffer0 + s.on.first - s.index0), target_.base + s.on.first,
                    s.on.size());
    }
  }
}

// The reverse of SaveSubRect: cells outside the target or the buffer are left alone. Neither of
// the two moves the output position.
void Screen::RestoreSubRect(int row, int col, int rows, int cols, int brow, int bcol, int bwidth,
                            std::span<const ScreenCell> buffer) {
  const int index = IndexOf(row, col);
  for (int r = 0; r < Low8(rows); ++r) {
    const SubRectRow s = SubRow(index, r, cols, brow, bcol, bwidth, buffer.size());
    if (s.on.size() > 0) {
      CopyAscending(target_.base + s.on.first, buffer.data() + (s.buffer0 + s.on.first - s.index0),
                    s.on.size());
    }
  }
}

// Finds which columns of row r exist on both sides. For 10 columns, a buffer row starting at -2
// begins with column 2, and one starting at 95 in a 100-cell buffer ends before column 5. Of
// these, the on span is the part inside the target, as target indexes.
Screen::SubRectRow Screen::SubRow(int index, int r, int cols, int brow, int bcol, int bwidth,
                                  size_t bufferCells) const {
  const auto b0 = static_cast<long>(BufferIndex(brow, bcol, bwidth, r, 0));
  const int first = static_cast<int>(std::clamp<long>(-b0, 0, Low8(cols)));
  const int last =
      static_cast<int>(std::clamp<long>(static_cast<long>(bufferCells) - b0, first, Low8(cols)));
  const int i0 = index + r * target_.cols;
  return {b0, first, last, i0, Clip(i0 + first, last - first)};
}

void Screen::SaveRect(int row, int col, int rows, int cols, std::span<ScreenCell> buffer) const {
  SaveSubRect(row, col, rows, cols, 1, 1, cols, buffer);
}

void Screen::RestoreRect(int row, int col, int rows, int cols, std::span<const ScreenCell> buffer) {
  RestoreSubRect(row, col, rows, cols, 1, 1, cols, buffer);
}

void Screen::BlankRow(int index, int cols, uint16_t attr) {
  FillIndex(index, 1, cols, attr, ' ');
}

// Works from the top row down, so each row is read before it is overwritten; the other order would
// spread the bottom row over the whole area.
void Screen::ScrollUpOnce(int top, int rows, int cols, uint16_t attr) {
  const int w = target_.cols;
  for (int r = 0; r + 1 < rows; ++r) {
    // Each cell takes the one a row below; both must lie in the target.
    const Span span = Clip(top + r * w, std::min(cols, TargetCells() - w - (top + r * w)));
    if (span.size() > 0) {
      CopyAscending(target_.base + span.first, target_.base + span.first + w, span.size());
    }
  }
  BlankRow(top + (rows - 1) * w, cols, attr);
}

// Works from the bottom row up for the same reason: going down would repeat the top row.
void Screen::ScrollDownOnce(int top, int rows, int cols, uint16_t attr) {
  const int w = target_.cols;
  for (int r = rows - 1; r > 0; --r) {
    const int start = top + r * w;
    const int first = std::max(start, w);  // the cell a row above must lie in the target too
    // The count shrinks by what was cut off in front: start 78, width 80 and 10 columns leave 8
    // cells from index 80.
    const Span span = Clip(first, start + cols - first);
    if (span.size() > 0) {
      CopyAscending(target_.base + span.first, target_.base + span.first - w, span.size());
    }
  }
  BlankRow(top, cols, attr);
}

// Tells whether each row of the area fits inside one target row and the whole area lies in the
// target. Only then can several scrolls be done as one move. Column 75 with 10 columns fails in
// 80, as 74 + 10 is 84.
bool Screen::RowsApart(int top, int col, int rows, int cols) const {
  return Low8(col) >= 1 && Low8(col) - 1 + cols <= target_.cols && top >= 0 &&
         top + (rows - 1) * target_.cols + cols <= TargetCells();
}

void Screen::RepeatUntilStill(int top, int rows, int cols, int times, bool up, uint16_t attr) {
  // Rows that overlap (an area wider than the row) or leave the target: one scroll at a time.
  // The same scroll of an unchanged area changes nothing, so the rest are skipped.
  const Span area = Clip(top, (rows - 1) * target_.cols + cols);
  const ScreenCell* cells = area.size() > 0 ? target_.base + area.first : target_.base;
  const size_t bytes = sizeof(ScreenCell) * static_cast<size_t>(area.size());
  std::vector<ScreenCell> before(static_cast<size_t>(area.size()));
  for (int i = 0; i < times; ++i) {
    if (bytes > 0) std::memcpy(before.data(), cells, bytes);
    if (up) {
      ScrollUpOnce(top, rows, cols, attr);
    } else {
      ScrollDownOnce(top, rows, cols, attr);
    }
    // A cell is two bytes without padding, so comparing bytes compares cells. An area wholly off
    // the target stops after one turn.
    if (bytes == 0 || std::memcmp(before.data(), cells, bytes) == 0) break;
  }
}

// A single scroll goes cell row by cell row. Several become one move of k rows if the rows lie
// apart; otherwise ScrollSettled is tried, and the scrolls are repeated one by one if it returns
// false.
void Screen::ScrollUp(int row, int col, int rows, int cols, uint16_t attr, int times) {
  rows = Low8(rows);
  cols = Low8(cols);
  if (rows == 0 || cols == 0 || times < 1) return;
  const int top = IndexOf(row, col);
  const int w = target_.cols;
  const int blank = top + (rows - 1) * w;
  // With no cells to move, only the output position goes where the blank row would be.
  if (TargetCells() == 0) {
    SetOutputIndex(blank);
    return;
  }
  if (times == 1) {
    ScrollUpOnce(top, rows, cols, attr);
  } else if (RowsApart(top, col, rows, cols)) {
    // After rows scrolls the area is all blank and more change nothing; the limit also keeps rows
    // - k from going negative.
    const int k = std::min(times, rows);
    ScreenCell* base = target_.base + top;
    // Rows of full width lie back to back, so one move takes them all.
    if (cols == w) {
      std::memmove(base, base + k * w, sizeof(ScreenCell) * static_cast<size_t>((rows - k) * w));
    } else {
      for (int r = 0; r + k < rows; ++r) {
        std::memmove(base + r * w, base + (r + k) * w,
                     sizeof(ScreenCell) * static_cast<size_t>(cols));
      }
    }
    // Each scroll blanks the bottom row and moves it up: the blanks keep its colours.
    const ScreenBlankRow blanks(target_.base + blank, cols, attr);
    // With 5 rows and 3 scrolls, this blanks rows 2 and 3, counted from 0, and BlankRow does row
    // 4.
    for (int r = std::max(rows - k, 0); r + 1 < rows; ++r) blanks.CopyTo(base + r * w);
    BlankRow(blank, cols, attr);
  } else if (!ScrollSettled({target_.base, static_cast<size_t>(TargetCells())}, w, top, rows, cols,
                            attr, times, true)) {
    RepeatUntilStill(top, rows, cols, times, true, attr);
  }
  // BlankRow left the position behind the blank row; it belongs at that row's first cell.
  SetOutputIndex(blank);
}

void Screen::ScrollDown(int row, int col, int rows, int cols, uint16_t attr, int times) {
  rows = Low8(rows);
  cols = Low8(cols);
  if (rows == 0 || cols == 0 || times < 1) return;
  const int top = IndexOf(row, col);
  const int w = target_.cols;
  if (TargetCells() == 0) {
    SetOutputIndex(top);
    return;
  }
  if (times == 1) {
    ScrollDownOnce(top, rows, cols, attr);
  } else if (RowsApart(top, col, rows, cols)) {
    const int k = std::min(times, rows);
    ScreenCell* base = target_.base + top;
    if (cols == w) {
      std::memmove(base + k * w, base, sizeof(ScreenCell) * static_cast<size_t>((rows - k) * w));
    } else {
      // From the bottom up, so that no row is overwritten before it has moved.
      for (int r = rows - 1; r >= k; --r) {
        std::memmove(base + r * w, base + (r - k) * w,
                     sizeof(ScreenCell) * static_cast<size_t>(cols));
      }
    }
    // The move starts writing at row k, at least 1, so the top row still has its old colours here.
    const ScreenBlankRow blanks(base, cols, attr);
    for (int r = 1; r < k; ++r) blanks.CopyTo(base + r * w);
    BlankRow(top, cols, attr);
  } else if (!ScrollSettled({target_.base, static_cast<size_t>(TargetCells())}, w, top, rows, cols,
                            attr, times, false)) {
    RepeatUntilStill(top, rows, cols, times, false, attr);
  }
  SetOutputIndex(top);
}

std::string Screen::ReadText(int row, int col, int count) const {
  std::string out;
  int index = IndexOf(row, col);
  for (int i = 0; i < Low8(count); ++i) {
    const ScreenCell* cell = At(index + i);
    // A cell off the target gives a NUL, so the result keeps its full length.
    out.push_back(static_cast<char>(cell ? cell->ch : 0));
  }
  return out;
}

// The character is in the low byte: A in attribute 07h reads as 0741h here and as 4107h from
// ReadAttr. Off the target both give 0.
uint16_t Screen::ReadChar(int row, int col) const {
  const ScreenCell* cell = At(IndexOf(row, col));
  return cell ? static_cast<uint16_t>(cell->attr << 8 | cell->ch) : 0;
}

uint16_t Screen::ReadAttr(int row, int col) const {
  const ScreenCell* cell = At(IndexOf(row, col));
  return cell ? static_cast<uint16_t>(cell->ch << 8 | cell->attr) : 0;
}

void Screen::SetOutputPos(int row, int col) {
  SetOutputIndex(IndexOf(row, col));
}

void Screen::MoveOutputPos(int16_t drow, int16_t dcol) {
  // A step past the edge carries into the next row: one column on from index 79 is 80, row 2,
  // column 1.
  SetOutputIndex(OutputIndex() + drow * target_.cols + dcol);
}

int Screen::OutputRow() const {
  return target_.cols ? OutputIndex() / target_.cols + 1 : 1;
}

int Screen::OutputCol() const {
  return target_.cols ? OutputIndex() % target_.cols + 1 : 1;
}

void Screen::OutputNewLine() {
  // The row is 1-based, so this product is already the start of the next one: from row 3 in 80
  // columns it is 240, row 4, column 1. On the last row it lands past the target; nothing scrolls.
  SetOutputIndex((OutputRow()) * target_.cols);
}

void Screen::SetWritePage(int page) {
  if (Low8(page) > video_.lastPage) return;
  // Only the base changes; the target's shape and output position stay as they are.
  target_.base = page0_.data();
  video_.page = static_cast<uint8_t>(Low8(page));
}

void Screen::SetActivePage(int page) {
  if (Low8(page) > video_.lastPage) return;
  activePage_ = static_cast<uint8_t>(Low8(page));
}

// Stored 0-based and apart from the output position, so drawing does not move the cursor.
void Screen::SetCursor(int row, int col) {
  cursorRow_ = static_cast<uint8_t>(Low8(row) - 1);
  cursorCol_ = static_cast<uint8_t>(Low8(col) - 1);
}

void Screen::VideoInit() {
  // One colour text mode, 80 x 25, one page: all this platform offers.
  video_ = VideoState{};
  // A fresh target puts the output position back at the first cell, but the cells are not cleared.
  // Its size counts bytes, two a cell, hence 4000.
  target_ = OutputTarget{.base = page0_.data(),
                         .size = static_cast<uint16_t>(kScreenCells * 2),
                         .rows = kScreenRows,
                         .cols = kScreenCols};
  activePage_ = 0;
}

}  // namespace mosaikon
