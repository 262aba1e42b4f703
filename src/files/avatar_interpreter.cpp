#include "files/avatar_interpreter.h"

#include <algorithm>
#include <array>
#include <span>

#include "files/control_codes.h"

namespace mosaikon {

namespace {

constexpr int kLastScreenRow =
    kScreenRows;  // areas are cut here: nothing below the screen is written

// Rows of an area from top that stay on the screen.
int CutAtScreenEnd(int top, int rows) {
  // With a last row of 25, top 20 and 10 rows leave 6. A top below the screen gives zero or less,
  // which callers must refuse.
  return std::min(rows, kLastScreenRow - top + 1);
}

// A missing operand (-1) or 0 becomes 1. Raising high to at least 1 keeps std::clamp's bounds in
// order, which it requires.
int16_t ClampOperand(int value, int16_t high) {
  return static_cast<int16_t>(std::clamp(value, 1, std::max<int>(high, 1)));
}

}  // namespace

void AvatarInterpreter::DrawStream(ByteStream& stream) {
  // Clears the load stream on every way out, exceptions included, so no pointer to the caller's
  // stream outlives the call.
  struct Slot {
    AvatarInterpreter& self;
    ~Slot() { self.loadStream_ = nullptr; }
  } slot{*this};
  loadStream_ = &stream;
  for (;;) {
    const std::span<const uint8_t> ahead = stream.Buffered();
    if (ahead.empty()) {
      if (!stream.Refill()) break;
      continue;
    }
    if (!codesRead_) {
      stream.Skip(ahead.size());
      ansi_.AnsiPutBytes(ahead);
      continue;
    }
    // The ANSI side takes everything up to the next AVATAR code, looking at each byte once.
    const size_t run = ansi_.AnsiPutBytesBeforeCodes(ahead);
    stream.Skip(run);
    if (run < ahead.size()) {
      // The code byte is taken first, so the next ReadStreamByte gives its first operand.
      stream.Skip(1);
      AvatarPutByte(ahead[run]);
    }
  }
}

void AvatarInterpreter::AvatarPutByte(uint8_t c) {
  if (!codesRead_) {
    ansi_.AnsiPutChar(c);
    return;
  }
  switch (c) {
    case kFormFeed:
      ansi_.AnsiPutString("\x1b[2J");
      terminal_.attr = 7;
      break;
    case kAvatarRepeat: {
      const int ch = ReadStreamByte();
      const int count = ReadStreamByte();
      // Both operands are already taken, so a count of 0 draws nothing and leaves neither behind
      // as text.
      if (ch == -1 || count < 1) return;
      // The repeat goes to the ANSI side: controls act each time, AVATAR codes are not codes.
      if (ch != kFormFeed) {
        ansi_.AnsiPutRepeat(static_cast<uint8_t>(ch), count);
        break;
      }
      for (int i = 0; i < count; ++i) {
        const bool idle = ansi_.Idle();
        ansi_.AnsiPutChar(static_cast<uint8_t>(ch));
        // A form feed outside a sequence leaves the same screen however often it comes.
        if (idle) break;
      }
      break;
    }
    case kAvatarCommand:
      Command();
      break;
    default:
      ansi_.AnsiPutChar(c);
      break;
  }
}

void AvatarInterpreter::Command() {
  TerminalState& t = terminal_;
  const int sub = ReadStreamByte();
  switch (sub) {
    case avatar::kSetColour:
      // The mask drops bit 7, so a new colour ends blinking until kBlinkOn sets it again.
      t.attr = static_cast<uint8_t>(ReadStreamByte() & 0x7F);
      break;
    case avatar::kBlinkOn:
      t.attr |= 0x80;
      break;
    case avatar::kUp:
      if (t.row > 1) --t.row;
      PlaceCursor();
      break;
    case avatar::kDown:
      if (t.row < t.bottom) ++t.row;
      PlaceCursor();
      break;
    case avatar::kLeft:
      if (t.col > 1) --t.col;
      PlaceCursor();
      break;
    case avatar::kRight:
      if (t.col < t.right) ++t.col;
      PlaceCursor();
      break;
    case avatar::kClearToEnd:
      if (t.col >= t.right) break;
      if (PictureStore* store = ansi_.Store()) {
        store->Fill(t.row, t.col, 1, t.right - t.col + 1, t.attr, ' ');
      } else {
        screen_.FillRect(t.row, t.col, 1, t.right - t.col + 1, t.attr, ' ');
      }
      break;
    case avatar::kGoTo: {
      const int r = ReadStreamByte();
      const int c = ReadStreamByte();
      t.row = ClampOperand(r, t.bottom);
      t.col = ClampOperand(c, t.right);
      PlaceCursor();
      break;
    }
    case avatar::kInsertMode:
      break;  // insert mode: nothing to do
    case avatar::kScrollUp:
    case avatar::kScrollDown:
      ScrollArea(sub == avatar::kScrollUp);
      break;
    case avatar::kClearArea:
    case avatar::kFillArea:
      FillArea(sub == avatar::kFillArea);
      break;
    case avatar::kDeleteChar:
      DeleteChar();
      break;
    case avatar::kRepeatPattern: {
      const int n = ReadStreamByte();
      // The pattern and its count are taken but not drawn; left in the stream they would show as
      // text.
      for (int i = 0; i < n; ++i) {
        if (ReadStreamByte() == -1) break;
      }
      ReadStreamByte();
      break;
    }
    default:
      break;  // 0, 16 and above, or the end: only the sub-command byte is taken
  }
}

void AvatarInterpreter::ScrollArea(bool up) {
  const int n = ReadStreamByte();
  const int upper = ReadStreamByte();
  const int left = ReadStreamByte();
  const int lower = ReadStreamByte();
  const int rgt = ReadStreamByte();
  // All five operands are read before this test, so a refused area leaves the stream at the next
  // code. A scroll cut off by the end reads rgt as -1 and stops here too.
  if (n < 1 || lower <= upper || rgt <= left) return;
  if (PictureStore* store = ansi_.Store()) {
    store->Scroll(upper, left, lower - upper, rgt - left, n, up);
    return;
  }
  const int rows = CutAtScreenEnd(upper, lower - upper);
  const int cols = rgt - left;
  if (rows < 1) return;
  if (up) {
    screen_.ScrollUp(upper, left, rows, cols, CharsOnly, n);
  } else {
    screen_.ScrollDown(upper, left, rows, cols, CharsOnly, n);
  }
}

void AvatarInterpreter::FillArea(bool withChar) {
  const int a = ReadStreamByte();
  // Only kFillArea carries a character; reading one for kClearArea would shift the operands after
  // it.
  const int ch = withChar ? ReadStreamByte() : ' ';
  const int lines = ReadStreamByte();
  const int cols = ReadStreamByte();
  if (lines < 1 || cols < 1) return;
  if (PictureStore* store = ansi_.Store()) {
    store->Fill(terminal_.row, terminal_.col, lines, cols, static_cast<uint8_t>(a & 0x7F),
                static_cast<uint8_t>(ch));
    return;
  }
  const int rows = CutAtScreenEnd(terminal_.row, lines);
  if (rows < 1) return;
  screen_.FillRect(terminal_.row, terminal_.col, rows, cols, static_cast<uint16_t>(a & 0x7F),
                   static_cast<uint8_t>(ch));
}

void AvatarInterpreter::DeleteChar() {
  TerminalState& t = terminal_;
  const int16_t r = t.row;
  const int16_t c = t.col;
  if (c < t.right) {
    // Redrawn one column further left, in the current attribute.
    std::string rest;
    if (PictureStore* store = ansi_.Store()) {
      if (const ScreenCell* cells = ansi_.PictureRow(r)) {
        // A row a band does not keep reads as anything, and what it reads is drawn.
        if (!store->Keeps(r)) store->NoteMixed();
        for (int col = c + 1; col <= t.right; ++col)
          rest.push_back(static_cast<char>(cells[col - 1].ch));
      }
    } else {
      rest = screen_.ReadText(r, c + 1, t.right - c);
    }
    for (char ch : rest) ansi_.AnsiPutChar(static_cast<uint8_t>(ch));
  }
  ansi_.AnsiPutChar(' ');
  t.row = r;
  t.col = c;
  PlaceCursor();
}

}  // namespace mosaikon
