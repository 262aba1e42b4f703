#pragma once
#include <cstdint>
#include <optional>

#include "screen/keyboard.h"
#include "screen/screen.h"

namespace mosaikon {

// Console character input and output over the key source and the cell store: the no-echo
// answer read, and the echo of line input at the hardware cursor.
class Console {
 public:
  Console(Screen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}
  // One character without echo; a key without a character gives 0, then its scan code.
  uint8_t ReadKeyChar();
  // Writes at the hardware cursor and moves it on; Backspace steps back. Colours stay.
  void WriteChar(uint8_t c);

 private:
  Screen& screen_;
  Keyboard& keyboard_;
  std::optional<uint8_t> pendingScan_;
};

}  // namespace mosaikon
