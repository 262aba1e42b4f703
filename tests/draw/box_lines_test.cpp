#include "draw/box_lines.h"

#include <gtest/gtest.h>

namespace mosaikon {
namespace {

TEST(BoxLines, EveryBoxCharacterReadsBackAsItself) {
  int found = 0;
  for (int ch = 0; ch < 256; ++ch) {
    const auto arms = ArmsOf(static_cast<uint8_t>(ch));
    if (!arms) continue;
    ++found;
    EXPECT_EQ(BoxCharFor(*arms, 1), ch) << std::hex << ch;
    EXPECT_EQ(BoxCharFor(*arms, 2), ch) << std::hex << ch;
  }
  EXPECT_EQ(found, 40);  // B3-DA: every line, corner, tee and cross of the code page
}

struct JoinCase {
  uint8_t there;  // what the cell held
  BoxArms added;
  uint8_t style;
  uint8_t result;
};

// A line meeting what is in its cell: the junction the line brush makes.
const JoinCase kJoins[] = {
    {' ', {0, 0, 0, 1}, 1, 0xC4},   // a lone arm is the line across: ─
    {' ', {2, 0, 0, 0}, 2, 0xBA},   // ║
    {0xC4, {0, 1, 0, 0}, 1, 0xC2},  // ─ and down: ┬
    {0xC4, {1, 0, 0, 0}, 1, 0xC1},  // ┴
    {0xC4, {1, 1, 0, 0}, 1, 0xC5},  // ┼
    {0xB3, {0, 0, 0, 1}, 1, 0xC3},  // ├
    {0xB3, {0, 0, 1, 0}, 1, 0xB4},  // ┤
    {0xCD, {0, 2, 0, 0}, 2, 0xCB},  // ╦
    {0xCD, {0, 1, 0, 0}, 1, 0xD1},  // ╤
    {0xBA, {0, 0, 0, 2}, 2, 0xCC},  // ╠
    {0xBA, {0, 0, 2, 2}, 2, 0xCE},  // ╬
    {0xCD, {1, 1, 0, 0}, 1, 0xD8},  // ═ crossed by a single line: ╪
    {0xBA, {0, 0, 1, 1}, 1, 0xD7},  // ║ crossed by a single line: ╫
    {0xB3, {0, 0, 2, 0}, 2, 0xB5},  // ╡
    {0xBA, {0, 0, 0, 1}, 1, 0xC7},  // ╟
    {0xC4, {0, 2, 0, 0}, 2, 0xD2},  // ╥
    {0xCD, {1, 0, 0, 0}, 1, 0xCF},  // ╧
    {0xDA, {0, 0, 1, 0}, 1, 0xC2},  // ┌ and left: ┬
    {0xC9, {2, 0, 0, 0}, 2, 0xCC},  // ╔ and up: ╠
    {0xC0, {0, 2, 0, 0}, 2, 0xC7},  // └ and a double down: one style a direction, the newest: ╟
    {0xC4, {0, 0, 0, 2}, 2, 0xCD},  // ─ and a double right: ═
    {'A', {0, 1, 0, 1}, 1, 0xDA},   // a letter is no line: ┌
};

TEST(BoxLines, JunctionsFromTheCellAndTheNewArm) {
  for (const JoinCase& c : kJoins) {
    BoxArms arms = ArmsOf(c.there).value_or(BoxArms{});
    if (c.added.up) arms.up = c.added.up;
    if (c.added.down) arms.down = c.added.down;
    if (c.added.left) arms.left = c.added.left;
    if (c.added.right) arms.right = c.added.right;
    EXPECT_EQ(BoxCharFor(arms, c.style), c.result)
        << std::hex << int{c.there} << " -> " << int{c.result};
  }
}

}  // namespace
}  // namespace mosaikon
