#include "draw/box_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "screen/cp437.h"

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

// The arms of each box character as Unicode names its look-alike, read word by word: a
// description that shares nothing with the table under test.
struct NamedBox {
  char32_t glyph;
  const char* name;
};
constexpr NamedBox kUnicodeNames[] = {
    {U'\u2500', "LIGHT HORIZONTAL"},
    {U'\u2502', "LIGHT VERTICAL"},
    {U'\u250C', "LIGHT DOWN AND RIGHT"},
    {U'\u2510', "LIGHT DOWN AND LEFT"},
    {U'\u2514', "LIGHT UP AND RIGHT"},
    {U'\u2518', "LIGHT UP AND LEFT"},
    {U'\u251C', "LIGHT VERTICAL AND RIGHT"},
    {U'\u2524', "LIGHT VERTICAL AND LEFT"},
    {U'\u252C', "LIGHT DOWN AND HORIZONTAL"},
    {U'\u2534', "LIGHT UP AND HORIZONTAL"},
    {U'\u253C', "LIGHT VERTICAL AND HORIZONTAL"},
    {U'\u2550', "DOUBLE HORIZONTAL"},
    {U'\u2551', "DOUBLE VERTICAL"},
    {U'\u2552', "DOWN SINGLE AND RIGHT DOUBLE"},
    {U'\u2553', "DOWN DOUBLE AND RIGHT SINGLE"},
    {U'\u2554', "DOUBLE DOWN AND RIGHT"},
    {U'\u2555', "DOWN SINGLE AND LEFT DOUBLE"},
    {U'\u2556', "DOWN DOUBLE AND LEFT SINGLE"},
    {U'\u2557', "DOUBLE DOWN AND LEFT"},
    {U'\u2558', "UP SINGLE AND RIGHT DOUBLE"},
    {U'\u2559', "UP DOUBLE AND RIGHT SINGLE"},
    {U'\u255A', "DOUBLE UP AND RIGHT"},
    {U'\u255B', "UP SINGLE AND LEFT DOUBLE"},
    {U'\u255C', "UP DOUBLE AND LEFT SINGLE"},
    {U'\u255D', "DOUBLE UP AND LEFT"},
    {U'\u255E', "VERTICAL SINGLE AND RIGHT DOUBLE"},
    {U'\u255F', "VERTICAL DOUBLE AND RIGHT SINGLE"},
    {U'\u2560', "DOUBLE VERTICAL AND RIGHT"},
    {U'\u2561', "VERTICAL SINGLE AND LEFT DOUBLE"},
    {U'\u2562', "VERTICAL DOUBLE AND LEFT SINGLE"},
    {U'\u2563', "DOUBLE VERTICAL AND LEFT"},
    {U'\u2564', "DOWN SINGLE AND HORIZONTAL DOUBLE"},
    {U'\u2565', "DOWN DOUBLE AND HORIZONTAL SINGLE"},
    {U'\u2566', "DOUBLE DOWN AND HORIZONTAL"},
    {U'\u2567', "UP SINGLE AND HORIZONTAL DOUBLE"},
    {U'\u2568', "UP DOUBLE AND HORIZONTAL SINGLE"},
    {U'\u2569', "DOUBLE UP AND HORIZONTAL"},
    {U'\u256A', "VERTICAL SINGLE AND HORIZONTAL DOUBLE"},
    {U'\u256B', "VERTICAL DOUBLE AND HORIZONTAL SINGLE"},
    {U'\u256C', "DOUBLE VERTICAL AND HORIZONTAL"},
};

// "LIGHT DOWN AND RIGHT", "DOWN SINGLE AND RIGHT DOUBLE", "DOUBLE VERTICAL AND LEFT": a
// style word before any direction is the whole character's, one after directions is theirs.
BoxArms ArmsNamed(std::string_view name) {
  BoxArms arms;
  std::vector<uint8_t*> pending;
  uint8_t whole = 0;
  const auto style = [&](uint8_t s) {
    if (pending.empty()) whole = s;
    for (uint8_t* arm : pending) *arm = s;
    pending.clear();
  };
  while (!name.empty()) {
    const size_t space = name.find(' ');
    const std::string_view word = name.substr(0, space);
    name.remove_prefix(space == std::string_view::npos ? name.size() : space + 1);
    if (word == "LIGHT" || word == "SINGLE") style(1);
    if (word == "DOUBLE") style(2);
    if (word == "UP" || word == "VERTICAL") pending.push_back(&arms.up);
    if (word == "DOWN" || word == "VERTICAL") pending.push_back(&arms.down);
    if (word == "LEFT" || word == "HORIZONTAL") pending.push_back(&arms.left);
    if (word == "RIGHT" || word == "HORIZONTAL") pending.push_back(&arms.right);
  }
  for (uint8_t* arm : pending) *arm = whole;
  return arms;
}

TEST(BoxLines, EachCharactersArmsAreThoseItsUnicodeNameSays) {
  for (const NamedBox& box : kUnicodeNames) {
    SCOPED_TRACE(box.name);
    const std::optional<uint8_t> ch = Cp437FromUnicode(box.glyph);
    ASSERT_TRUE(ch.has_value());
    const BoxArms named = ArmsNamed(box.name);
    ASSERT_FALSE(named.None());
    EXPECT_EQ(ArmsOf(*ch), std::optional<BoxArms>(named));
    EXPECT_EQ(BoxCharFor(named, 1), *ch);
  }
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
