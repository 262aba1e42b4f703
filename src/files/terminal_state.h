#pragma once
#include <array>
#include <cstdint>

namespace mosaikon {

// The drawing state of the stream interpreters. Its row and column double as the editor's
// text cursor.
struct TerminalState {
  int16_t row = 1;
  int16_t col = 1;
  int16_t bottom = 0;
  int16_t right = 0;
  uint8_t attr = 7;
  uint8_t defaultAttr = 7;
  bool inSequence = false;
  bool escSeen = false;
  std::array<char, 21> params{};  // 19 characters, the ';' SGR appends, and a NUL
  uint16_t paramLen = 0;
  bool reverse = false;
  int16_t savedRow = 0;
  int16_t savedCol = 0;

  // Leaves the position, the escape flags, paramLen and reverse as they are.
  void TerminalInit(uint8_t attribute, uint8_t defaultAttribute, int16_t bottomRow,
                    int16_t rightCol) {
    attr = attribute;
    defaultAttr = defaultAttribute;
    bottom = bottomRow;
    right = rightCol;
    params.fill(0);
  }
};

}  // namespace mosaikon
