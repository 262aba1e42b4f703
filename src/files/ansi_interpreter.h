#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "files/ansi_reading.h"
#include "files/terminal_state.h"
#include "picture/picture_store.h"
#include "screen/screen.h"

namespace mosaikon {

// Draws a character stream with the escape sequences of bulletin-board screens onto rows
// 1..bottom of the screen, or into a picture given at construction: that one grows down to
// the lowest row written (a reading whose lines go on below the bottom row), its rows as
// wide as the picture. All of its state is the TerminalState, so it carries over between
// loads.
class AnsiInterpreter {
 public:
  AnsiInterpreter(Screen& screen, TerminalState& terminal, PictureStore* into = nullptr)
      : screen_(screen), terminal_(terminal), store_(into) {}

  void AnsiPutChar(uint8_t c);
  // The same as AnsiPutChar for each byte in turn, with plain text and parameters taken in
  // runs.
  void AnsiPutBytes(std::span<const uint8_t> bytes);
  // AnsiPutBytes up to the first byte that leads an AVATAR code (^L, ^V, ^Y), in a sequence
  // or not, left for the AVATAR side: how many bytes it took.
  size_t AnsiPutBytesBeforeCodes(std::span<const uint8_t> bytes);
  // The same as AnsiPutBytes of count bytes c, with the rows a character fills written at
  // once.
  void AnsiPutRepeat(uint8_t c, int count);
  // AnsiPutChar for each character before the first NUL: the texts handed in are
  // NUL-terminated sequences, and the NUL is not part of them.
  void AnsiPutString(std::string_view text);

  // True when c was taken as part of an escape sequence.
  bool AnsiEscapeStep(uint8_t c);
  // True while the sequence goes on, false once it has ended (by a letter or by overflowing).
  bool AnsiSequenceStep(uint8_t c);
  void AnsiSetGraphics();

  // What the codes do; Mosaikon's own reading unless set.
  void SetReading(const AnsiReading& reading) { reading_ = &reading; }
  const AnsiReading& Reading() const { return *reading_; }

  // The picture drawn into; null when the screen is.
  PictureStore* Store() const { return store_; }
  // Whether rows past the picture's limit were left out.
  bool CutShort() const { return cutShort_; }
  // The cells of a picture row being drawn into, made to exist; null beyond the limit.
  ScreenCell* PictureRow(int row);

  // True when no escape or control sequence is open.
  bool Idle() const { return !terminal_.inSequence && !terminal_.escSeen; }

 private:
  // The bytes from p as AnsiPutBytes takes them, up to a byte of the stops class: where it
  // stopped.
  const uint8_t* Take(const uint8_t* p, const uint8_t* end, uint8_t stops);
  // A run of text from p, drawn until a byte text does not take: where it ended.
  const uint8_t* TextRun(const uint8_t* p, const uint8_t* end, const std::array<bool, 256>& text);
  // n cells of a row drawn from p: the position moved past them.
  const uint8_t* EndRowPiece(const uint8_t* p, long n);
  void Advance();
  void BottomRule();
  void StoreCell(uint8_t c);
  // Blanks the drawing area (the screen's rows 1..bottom, or the whole picture) in attr.
  void Erase(uint8_t attr);
  void ClearParams();
  void ActOnFinal(char final);
  void MoveBy(char final, long count);
  // One graphics value applied to attribute a and the reverse flag.
  uint8_t Graphic(long value, uint8_t a, bool& reverse) const;
  // The values Graphic meets seldom.
  uint8_t OtherGraphic(long value, uint8_t a, bool& reverse) const;
  // A whole sequence of numbers at p acted on at once: where it ends, or p when it is not
  // one the numbers alone tell. Inlined: as a call, saving registers cost a tenth of it.
  [[gnu::always_inline]] inline const uint8_t* PlainSequence(const uint8_t* p, const uint8_t* end);
  void Position();
  void ClampPosition();
  void PlaceCursor() {
    screen_.SetCursor(std::min(terminal_.row, terminal_.bottom), terminal_.col);
  }
  // The last row a position may take: the bottom row, or one off the screen below it.
  int16_t LastRow() const;
  // The collected parameters as text: up to the first NUL, as a C string would be read.
  std::string_view ParamText() const;

  Screen& screen_;
  TerminalState& terminal_;
  PictureStore* const store_;
  const AnsiReading* reading_ = &kMosaikonReading;
  bool cutShort_ = false;
  // AnsiPutBytes places the cursor once at its end when a run or sequence moved it.
  bool cursorDue_ = false;
};

}  // namespace mosaikon
