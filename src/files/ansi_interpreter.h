#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "files/terminal_state.h"
#include "screen/screen.h"

namespace mosaikon {

// PC colour values for the ANSI colour numbers 0-7 (black, red, green, yellow, blue,
// magenta, cyan, white). Yellow and white come out bright.
inline constexpr std::array<uint8_t, 8> AnsiForeground = {0x00, 0x04, 0x02, 0x0E,
                                                          0x01, 0x05, 0x03, 0x0F};
inline constexpr std::array<uint8_t, 8> AnsiBackground = {0x00, 0x40, 0x20, 0x60,
                                                          0x10, 0x50, 0x30, 0x70};

// Draws a character stream with the escape sequences of bulletin-board screens onto rows
// 1..bottom. All of its state is the TerminalState, so it carries over between loads.
class AnsiInterpreter {
 public:
  AnsiInterpreter(Screen& screen, TerminalState& terminal) : screen_(screen), terminal_(terminal) {}

  void AnsiPutChar(uint8_t c);
  // The same as AnsiPutChar for each byte in turn, with plain text and parameters taken in
  // runs.
  void AnsiPutBytes(std::span<const uint8_t> bytes);
  // Stops at a NUL, as the text it was written for did.
  void AnsiPutString(std::string_view text);

  // 1 when c was taken as part of an escape sequence.
  int AnsiEscapeStep(uint8_t c);
  // 1 while the sequence goes on, 0 once it has ended (by a letter or by overflowing).
  int AnsiSequenceStep(uint8_t c);
  void AnsiSetGraphics();

  // True when no escape or control sequence is open.
  bool Idle() const { return terminal_.inSequence == 0 && terminal_.escSeen == 0; }

 private:
  void Advance();
  void BottomRule();
  void StoreCell(uint8_t c);
  void ClearParams();
  void ActOnFinal(char final);
  void Position();
  void ClampPosition();
  void PlaceCursor() { screen_.SetCursor(terminal_.row, terminal_.col); }
  // The collected parameters as text: up to the first NUL, as a C string would be read.
  std::string_view ParamText() const;

  Screen& screen_;
  TerminalState& terminal_;
};

}  // namespace mosaikon
