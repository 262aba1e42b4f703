#include "draw/box_lines.h"

#include <array>

namespace mosaikon {

namespace {

struct BoxChar {
  uint8_t ch;
  BoxArms arms;  // up, down, left, right
};

// Every line and junction of the code page, single, double and mixed.
constexpr BoxChar kBoxChars[] = {
    {0xC4, {0, 0, 1, 1}},
    {0xB3, {1, 1, 0, 0}},
    {0xDA, {0, 1, 0, 1}},
    {0xBF, {0, 1, 1, 0}},
    {0xC0, {1, 0, 0, 1}},
    {0xD9, {1, 0, 1, 0}},
    {0xC3, {1, 1, 0, 1}},
    {0xB4, {1, 1, 1, 0}},
    {0xC2, {0, 1, 1, 1}},
    {0xC1, {1, 0, 1, 1}},
    {0xC5, {1, 1, 1, 1}},

    {0xCD, {0, 0, 2, 2}},
    {0xBA, {2, 2, 0, 0}},
    {0xC9, {0, 2, 0, 2}},
    {0xBB, {0, 2, 2, 0}},
    {0xC8, {2, 0, 0, 2}},
    {0xBC, {2, 0, 2, 0}},
    {0xCC, {2, 2, 0, 2}},
    {0xB9, {2, 2, 2, 0}},
    {0xCB, {0, 2, 2, 2}},
    {0xCA, {2, 0, 2, 2}},
    {0xCE, {2, 2, 2, 2}},

    // Double down the middle, single across.
    {0xD6, {0, 2, 0, 1}},
    {0xB7, {0, 2, 1, 0}},
    {0xD3, {2, 0, 0, 1}},
    {0xBD, {2, 0, 1, 0}},
    {0xC7, {2, 2, 0, 1}},
    {0xB6, {2, 2, 1, 0}},
    {0xD2, {0, 2, 1, 1}},
    {0xD0, {2, 0, 1, 1}},
    {0xD7, {2, 2, 1, 1}},

    // Single down the middle, double across.
    {0xD5, {0, 1, 0, 2}},
    {0xB8, {0, 1, 2, 0}},
    {0xD4, {1, 0, 0, 2}},
    {0xBE, {1, 0, 2, 0}},
    {0xC6, {1, 1, 0, 2}},
    {0xB5, {1, 1, 2, 0}},
    {0xD1, {0, 1, 2, 2}},
    {0xCF, {1, 0, 2, 2}},
    {0xD8, {1, 1, 2, 2}},
};

// One style for both arms of a direction.
void OneStyle(uint8_t& a, uint8_t& b, uint8_t prefer) {
  if (a != 0 && b != 0 && a != b) a = b = prefer;
}

}  // namespace

std::optional<BoxArms> ArmsOf(uint8_t ch) {
  for (const BoxChar& b : kBoxChars) {
    if (b.ch == ch) return b.arms;
  }
  return std::nullopt;
}

uint8_t BoxCharFor(BoxArms arms, uint8_t preferStyle) {
  OneStyle(arms.up, arms.down, preferStyle);
  OneStyle(arms.left, arms.right, preferStyle);
  // A lone arm is drawn as the line across the cell.
  const bool vertical = arms.up != 0 || arms.down != 0;
  const bool horizontal = arms.left != 0 || arms.right != 0;
  if (vertical && !horizontal) arms.up = arms.down = arms.up | arms.down;
  if (horizontal && !vertical) arms.left = arms.right = arms.left | arms.right;
  for (const BoxChar& b : kBoxChars) {
    if (b.arms == arms) return b.ch;
  }
  return ' ';  // no arms at all
}

}  // namespace mosaikon
