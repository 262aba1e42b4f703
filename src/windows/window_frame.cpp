/*
 * Draws the border of the current window from the characters of its style, c[0] to c[7], then on
 * request blanks the space left inside. Height and width include the border, so a width of 20
 * leaves 18 cells between the corners.
 */
#include <string>

#include "windows/frame_styles.h"
#include "windows/window_output.h"

// A window's frame in its frame style, and the blank inside it.

namespace mosaikon {

void WindowOutput::DrawWindowFrame(uint8_t row, uint8_t col, uint8_t height, uint8_t width,
                                   bool clear) {
  int bottom = row + height - 1;
  int right = col + width - 1;
  int innerRow = row, innerCol = col, h = height, w = width;
  const WindowRecord& window = stack_.CurrentWindow();
  uint16_t style = window.frameStyle;
  if (style != kNoFrame && style < FrameStyleTable.size()) {
    const FrameStyle& c = FrameStyleTable[style];
    auto one = [&c](int i) { return std::string(1, static_cast<char>(c[static_cast<size_t>(i)])); };
    uint16_t fa = window.frameAttr;
    h = height - 2;
    w = width - 2;
    screen_.PutText(row, col, fa, one(0));
    // The AtOutput calls name no place: they go on from the output position of the call before, so
    // corner, edge and corner must keep this order.
    screen_.FillRectAtOutput(1, w, fa, c[1]);
    screen_.PutTextAtOutput(fa, one(2));
    screen_.FillRect(row + 1, col, h, 1, fa, c[3]);
    screen_.FillRect(row + 1, right, h, 1, fa, c[4]);
    screen_.PutText(bottom, col, fa, one(5));
    screen_.FillRectAtOutput(1, w, fa, c[6]);
    screen_.PutTextAtOutput(fa, one(7));
    innerRow = row + 1;
    innerCol = col + 1;
  }
  if (clear) screen_.FillRect(innerRow, innerCol, h, w, window.textAttr, ' ');
}

}  // namespace mosaikon
