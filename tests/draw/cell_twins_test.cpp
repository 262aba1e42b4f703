#include "draw/cell_twins.h"

#include <gtest/gtest.h>

#include <map>

namespace mosaikon {
namespace {

// Each character in at most one pair and never its own twin, so that the map turns every
// character back on a second turn.
void ExpectSymmetric(std::span<const Twin> twins) {
  std::map<int, int> uses;
  for (const Twin& t : twins) {
    EXPECT_NE(t.a, t.b);
    ++uses[t.a];
    ++uses[t.b];
  }
  for (const auto& [ch, n] : uses) EXPECT_EQ(n, 1) << "character " << ch << " in " << n << " pairs";
  const TwinMap map = BuildTwinMap(twins);
  for (int c = 0; c < 256; ++c) {
    const uint8_t twin = map[static_cast<size_t>(c)];
    EXPECT_EQ(map[twin], c) << c;
    EXPECT_EQ(twin != c, uses.contains(c)) << c;
  }
}

TEST(CellTwins, EveryPairIsSymmetric) {
  ExpectSymmetric(MirrorTwins());
  ExpectSymmetric(FlipTwins());
}

// The arms of code page 437's line characters: up, down, left, right, each 0 (none),
// 1 (single) or 2 (double). A mirror swaps left and right, a flip up and down; each line
// character's twin must have exactly the turned arms, so a pair missing or wrong shows.
struct Arms {
  int up, down, left, right;
  friend bool operator==(const Arms&, const Arms&) = default;
};
const std::map<uint8_t, Arms> kLineArms = {
    {0xB3, {1, 1, 0, 0}}, {0xB4, {1, 1, 1, 0}}, {0xB5, {1, 1, 2, 0}}, {0xB6, {2, 2, 1, 0}},
    {0xB7, {0, 2, 1, 0}}, {0xB8, {0, 1, 2, 0}}, {0xB9, {2, 2, 2, 0}}, {0xBA, {2, 2, 0, 0}},
    {0xBB, {0, 2, 2, 0}}, {0xBC, {2, 0, 2, 0}}, {0xBD, {2, 0, 1, 0}}, {0xBE, {1, 0, 2, 0}},
    {0xBF, {0, 1, 1, 0}}, {0xC0, {1, 0, 0, 1}}, {0xC1, {1, 0, 1, 1}}, {0xC2, {0, 1, 1, 1}},
    {0xC3, {1, 1, 0, 1}}, {0xC4, {0, 0, 1, 1}}, {0xC5, {1, 1, 1, 1}}, {0xC6, {1, 1, 0, 2}},
    {0xC7, {2, 2, 0, 1}}, {0xC8, {2, 0, 0, 2}}, {0xC9, {0, 2, 0, 2}}, {0xCA, {2, 0, 2, 2}},
    {0xCB, {0, 2, 2, 2}}, {0xCC, {2, 2, 0, 2}}, {0xCD, {0, 0, 2, 2}}, {0xCE, {2, 2, 2, 2}},
    {0xCF, {1, 0, 2, 2}}, {0xD0, {2, 0, 1, 1}}, {0xD1, {0, 1, 2, 2}}, {0xD2, {0, 2, 1, 1}},
    {0xD3, {2, 0, 0, 1}}, {0xD4, {1, 0, 0, 2}}, {0xD5, {0, 1, 0, 2}}, {0xD6, {0, 2, 0, 1}},
    {0xD7, {2, 2, 1, 1}}, {0xD8, {1, 1, 2, 2}}, {0xD9, {1, 0, 1, 0}}, {0xDA, {0, 1, 0, 1}},
};

TEST(CellTwins, LineCharactersTurnToTheCharacterWithTurnedArms) {
  const TwinMap mirror = BuildTwinMap(MirrorTwins());
  const TwinMap flip = BuildTwinMap(FlipTwins());
  for (const auto& [ch, arms] : kLineArms) {
    EXPECT_EQ(kLineArms.at(mirror[ch]), (Arms{arms.up, arms.down, arms.right, arms.left}))
        << "mirror of " << int{ch};
    EXPECT_EQ(kLineArms.at(flip[ch]), (Arms{arms.down, arms.up, arms.left, arms.right}))
        << "flip of " << int{ch};
  }
}

TEST(CellTwins, HalfBlocksAndPointers) {
  const TwinMap mirror = BuildTwinMap(MirrorTwins());
  const TwinMap flip = BuildTwinMap(FlipTwins());
  EXPECT_EQ(mirror[0xDD], 0xDE);  // ▌ ▐
  EXPECT_EQ(mirror[0xDF], 0xDF);  // ▀ stays
  EXPECT_EQ(flip[0xDF], 0xDC);    // ▀ ▄
  EXPECT_EQ(flip[0xDD], 0xDD);    // ▌ stays
  EXPECT_EQ(mirror[0x11], 0x10);  // ◄ ►
  EXPECT_EQ(mirror['('], ')');
  EXPECT_EQ(mirror['/'], '\\');
  EXPECT_EQ(flip['/'], '\\');
  EXPECT_EQ(mirror['<'], '>');
  EXPECT_EQ(flip['<'], '<');
  EXPECT_EQ(mirror['A'], 'A');
}

}  // namespace
}  // namespace mosaikon
