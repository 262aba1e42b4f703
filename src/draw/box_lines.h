#pragma once
#include <cstdint>
#include <optional>

namespace mosaikon {

// How a box-drawing character reaches each side of its cell: 0 not, 1 a single line, 2 a
// double one.
struct BoxArms {
  uint8_t up = 0;
  uint8_t down = 0;
  uint8_t left = 0;
  uint8_t right = 0;
  bool None() const { return (up | down | left | right) == 0; }
  friend bool operator==(const BoxArms&, const BoxArms&) = default;
};

// The arms of a code-page character; none for one that is not a box line.
std::optional<BoxArms> ArmsOf(uint8_t ch);

// The box character with these arms. The code page mixes single and double only between
// the vertical and the horizontal, so each direction takes one style (the one asked for
// last, preferStyle, where its two arms differ); a lone arm is the whole line across.
uint8_t BoxCharFor(BoxArms arms, uint8_t preferStyle);

}  // namespace mosaikon
