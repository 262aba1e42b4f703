#include "screen/screen.h"

#include <algorithm>

namespace mosaikon {

namespace {

int Low8(int v) { return v & 0xFF; }

// Text ends at its first NUL, as the strings of the original interface did.
std::string_view UpToNul(std::string_view text) {
  auto nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

}  // namespace

Screen::Screen() { VideoInit(); }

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

void Screen::SetOutputIndex(int index) { target_.outputPos = static_cast<uint16_t>(index * 2); }

void Screen::WriteString(int index, uint16_t attr, std::string_view text) {
  text = UpToNul(text);
  for (char c : text) {
    if (ScreenCell* cell = At(index)) {
      cell->ch = static_cast<uint8_t>(c);
      if (!IsCharsOnly(attr)) cell->attr = static_cast<uint8_t>(attr);
    }
    ++index;
  }
  SetOutputIndex(index);
}

void Screen::PutText(int row, int col, uint16_t attr, std::string_view text) {
  WriteString(IndexOf(row, col), attr, text);
}

void Screen::PutTextCentered(int row, int left, int right, uint16_t attr, std::string_view text) {
  int length = static_cast<int>(UpToNul(text).size());
  int twice = Low8(left) + Low8(right) - 1 - length;
  int start = (twice >= 0 ? twice / 2 : (twice - 1) / 2) + 1;  // floor, also when too long
  PutText(row, start, attr, text);
}

void Screen::PutTextAtOutput(uint16_t attr, std::string_view text) {
  WriteString(OutputIndex(), attr, text);
}

void Screen::FillIndex(int index, int rows, int cols, uint16_t attr, uint8_t ch) {
  rows = Low8(rows);
  cols = Low8(cols);
  if (rows == 0 || cols == 0) return;
  ForEachCell(index, rows, cols, [&](int cell, int, int) {
    if (ScreenCell* c = At(cell)) {
      c->ch = ch;
      if (!IsCharsOnly(attr)) c->attr = static_cast<uint8_t>(attr);
    }
  });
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
  if (IsCharsOnly(attr) || rows == 0 || cols == 0) return;
  const int index = IndexOf(row, col);
  ForEachCell(index, rows, cols, [&](int cell, int, int) {
    if (ScreenCell* c = At(cell)) c->attr = static_cast<uint8_t>(attr);
  });
  SetOutputIndex(index + (rows - 1) * target_.cols + cols);
}

void Screen::SaveSubRect(int row, int col, int rows, int cols, int brow, int bcol, int bwidth,
                         std::span<ScreenCell> buffer) const {
  ForEachCell(IndexOf(row, col), Low8(rows), Low8(cols), [&](int cell, int r, int c) {
    const size_t b = BufferIndex(brow, bcol, bwidth, r, c);
    const ScreenCell* from = At(cell);
    if (b < buffer.size()) buffer[b] = from ? *from : ScreenCell{0, 0};
  });
}

void Screen::RestoreSubRect(int row, int col, int rows, int cols, int brow, int bcol, int bwidth,
                            std::span<const ScreenCell> buffer) {
  ForEachCell(IndexOf(row, col), Low8(rows), Low8(cols), [&](int cell, int r, int c) {
    const size_t b = BufferIndex(brow, bcol, bwidth, r, c);
    ScreenCell* to = At(cell);
    if (to && b < buffer.size()) *to = buffer[b];
  });
}

void Screen::SaveRect(int row, int col, int rows, int cols, std::span<ScreenCell> buffer) const {
  SaveSubRect(row, col, rows, cols, 1, 1, cols, buffer);
}

void Screen::RestoreRect(int row, int col, int rows, int cols,
                         std::span<const ScreenCell> buffer) {
  RestoreSubRect(row, col, rows, cols, 1, 1, cols, buffer);
}

void Screen::BlankRow(int index, int cols, uint16_t attr) { FillIndex(index, 1, cols, attr, ' '); }

void Screen::ScrollUp(int row, int col, int rows, int cols, uint16_t attr) {
  rows = Low8(rows);
  cols = Low8(cols);
  if (rows == 0 || cols == 0) return;
  int top = IndexOf(row, col);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const ScreenCell* src = At(top + (r + 1) * target_.cols + c);
      ScreenCell* dst = At(top + r * target_.cols + c);
      if (src && dst) *dst = *src;
    }
  }
  int blank = top + (rows - 1) * target_.cols;
  BlankRow(blank, cols, attr);
  SetOutputIndex(blank);
}

void Screen::ScrollDown(int row, int col, int rows, int cols, uint16_t attr) {
  rows = Low8(rows);
  cols = Low8(cols);
  if (rows == 0 || cols == 0) return;
  int top = IndexOf(row, col);
  for (int r = rows - 1; r > 0; --r) {
    for (int c = 0; c < cols; ++c) {
      const ScreenCell* src = At(top + (r - 1) * target_.cols + c);
      ScreenCell* dst = At(top + r * target_.cols + c);
      if (src && dst) *dst = *src;
    }
  }
  BlankRow(top, cols, attr);
  SetOutputIndex(top);
}

std::string Screen::ReadText(int row, int col, int count) const {
  std::string out;
  int index = IndexOf(row, col);
  for (int i = 0; i < Low8(count); ++i) {
    const ScreenCell* cell = At(index + i);
    out.push_back(static_cast<char>(cell ? cell->ch : 0));
  }
  return out;
}

uint16_t Screen::ReadChar(int row, int col) const {
  const ScreenCell* cell = At(IndexOf(row, col));
  return cell ? static_cast<uint16_t>(cell->attr << 8 | cell->ch) : 0;
}

uint16_t Screen::ReadAttr(int row, int col) const {
  const ScreenCell* cell = At(IndexOf(row, col));
  return cell ? static_cast<uint16_t>(cell->ch << 8 | cell->attr) : 0;
}

void Screen::SetOutputPos(int row, int col) { SetOutputIndex(IndexOf(row, col)); }

void Screen::MoveOutputPos(int16_t drow, int16_t dcol) {
  SetOutputIndex(OutputIndex() + drow * target_.cols + dcol);
}

int Screen::OutputRow() const { return target_.cols ? OutputIndex() / target_.cols + 1 : 1; }

int Screen::OutputCol() const { return target_.cols ? OutputIndex() % target_.cols + 1 : 1; }

void Screen::OutputNewLine() { SetOutputIndex((OutputRow()) * target_.cols); }

void Screen::SetWritePage(int page) {
  if (Low8(page) > video_.lastPage) return;
  target_.base = page0_.data();
  video_.page = static_cast<uint8_t>(Low8(page));
}

void Screen::SetActivePage(int page) {
  if (Low8(page) > video_.lastPage) return;
  activePage_ = static_cast<uint8_t>(Low8(page));
}

void Screen::SetCursor(int row, int col) {
  cursorRow_ = static_cast<uint8_t>(Low8(row) - 1);
  cursorCol_ = static_cast<uint8_t>(Low8(col) - 1);
}

void Screen::VideoInit() {
  // One colour text mode, 80 x 25, one page, no retrace: all this platform offers.
  video_ = VideoState{};
  target_ = OutputTarget{page0_.data(), 0, static_cast<uint16_t>(kScreenCells * 2),
                         kScreenRows, kScreenCols, 0};
  activePage_ = 0;
}

}  // namespace mosaikon
