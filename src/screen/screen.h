#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "screen/cell.h"
#include "screen/output_target.h"
#include "screen/video_state.h"

namespace mosaikon {

// The text screen: video page 0 as a store of cells, the hardware cursor, and every
// operation on cells through the current OutputTarget. Rows and columns are 1-based and
// only their low 8 bits count. Nothing is clipped to the caller's rectangle, but no
// access ever leaves the target's own cells.
class Screen {
 public:
  using Page = std::array<ScreenCell, kScreenCells>;

  Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Display detection: fills the VideoState and points the target at page 0.
  void VideoInit();
  VideoState& Video() { return video_; }
  const VideoState& Video() const { return video_; }
  OutputTarget& Target() { return target_; }
  const OutputTarget& Target() const { return target_; }

  // Page 0, what the display shows.
  Page& Cells() { return page0_; }
  const Page& Cells() const { return page0_; }
  // One cell of page 0, 1-based; a place off the screen throws.
  ScreenCell& CellAt(int row, int col) { return page0_[CellIndex(row, col)]; }
  const ScreenCell& CellAt(int row, int col) const { return page0_[CellIndex(row, col)]; }

  void PutText(int row, int col, uint16_t attr, std::string_view text);
  void PutTextCentered(int row, int left, int right, uint16_t attr, std::string_view text);
  void PutTextAtOutput(uint16_t attr, std::string_view text);
  void FillRect(int row, int col, int rows, int cols, uint16_t attr, uint8_t ch);
  void FillAttr(int row, int col, int rows, int cols, uint16_t attr);
  void FillRectAtOutput(int rows, int cols, uint16_t attr, uint8_t ch);
  void SaveRect(int row, int col, int rows, int cols, std::span<ScreenCell> buffer) const;
  void RestoreRect(int row, int col, int rows, int cols, std::span<const ScreenCell> buffer);
  void SaveSubRect(int row, int col, int rows, int cols, int brow, int bcol, int bwidth,
                   std::span<ScreenCell> buffer) const;
  void RestoreSubRect(int row, int col, int rows, int cols, int brow, int bcol, int bwidth,
                      std::span<const ScreenCell> buffer);
  // times scrolls of one row each, done in one pass over the area where it can be.
  void ScrollUp(int row, int col, int rows, int cols, uint16_t attr, int times = 1);
  void ScrollDown(int row, int col, int rows, int cols, uint16_t attr, int times = 1);
  // The characters of count consecutive cells (the result holds every byte read).
  std::string ReadText(int row, int col, int count) const;
  uint16_t ReadChar(int row, int col) const;
  uint16_t ReadAttr(int row, int col) const;
  void SetOutputPos(int row, int col);
  void MoveOutputPos(int16_t drow, int16_t dcol);
  int OutputRow() const;
  int OutputCol() const;
  void OutputNewLine();
  void SetWritePage(int page);
  void SetActivePage(int page);
  uint8_t ActivePage() const { return activePage_; }

  // The hardware cursor of the page being written.
  void SetCursor(int row, int col);
  int CursorRow() const { return cursorRow_ + 1; }
  int CursorCol() const { return cursorCol_ + 1; }
  void SetCursorShape(uint16_t shape) { cursorShape_ = shape; }
  uint16_t GetCursorShape() const { return cursorShape_; }
  void SetCursorVisibility(uint16_t bits) {
    cursorShape_ = static_cast<uint16_t>((cursorShape_ & ~0x6000) | (bits & 0x6000));
  }
  bool CursorHidden() const { return (cursorShape_ & 0x2000) != 0; }

 private:
  // Cell index of (row, col) in the target, from the low 8 bits of each.
  int IndexOf(int row, int col) const;
  ScreenCell* At(int index);
  const ScreenCell* At(int index) const;
  void SetOutputIndex(int index);
  int OutputIndex() const { return target_.outputPos; }
  void WriteString(int index, uint16_t attr, std::string_view text);
  void FillIndex(int index, int rows, int cols, uint16_t attr, uint8_t ch);
  void BlankRow(int index, int cols, uint16_t attr);
  // The part of the cells [index, index + count) that lies in the target: [first, last).
  struct Span {
    int first;
    int last;
    int size() const { return last > first ? last - first : 0; }
  };
  Span Clip(int index, int count) const;
  int TargetCells() const { return target_.base ? target_.rows * target_.cols : 0; }
  // One scroll, as a plain cell-by-cell walk of the area would leave it.
  void ScrollUpOnce(int top, int rows, int cols, uint16_t attr);
  void ScrollDownOnce(int top, int rows, int cols, uint16_t attr);
  // Areas whose rows lie side by side inside the target scroll any distance in one pass.
  bool RowsApart(int top, int col, int rows, int cols) const;
  void RepeatUntilStill(int top, int rows, int cols, int times, bool up, uint16_t attr);
  // Where cell (r, c) of a rectangle goes in a buffer holding it at (brow, bcol).
  // Row r of a sub-rectangle copy at index: the buffer cell of its column 0, the columns
  // [first, last) that lie in the buffer, the cell index of column 0 and the cells of those
  // columns that lie in the target.
  struct SubRectRow {
    long buffer0;
    int first;
    int last;
    int index0;
    Span on;
  };
  SubRectRow SubRow(int index, int r, int cols, int brow, int bcol, int bwidth,
                    size_t bufferCells) const;
  static size_t BufferIndex(int brow, int bcol, int bwidth, int r, int c) {
    return static_cast<size_t>(((brow & 0xFF) - 1 + r) * (bwidth & 0xFF) + (bcol & 0xFF) - 1 + c);
  }

  Page page0_{};
  VideoState video_;
  OutputTarget target_;
  uint8_t activePage_ = 0;
  uint8_t cursorRow_ = 0;
  uint8_t cursorCol_ = 0;
  uint16_t cursorShape_ = 0x0607;
};

}  // namespace mosaikon
