/*
 * Holds the pairs of characters that turn into each other when a picture is mirrored or flipped,
 * and expands such a list into a lookup table for all 256 codes. A caller passes MirrorTwins or
 * FlipTwins to BuildTwinMap and then turns a character with one array access.
 */
#include "draw/cell_twins.h"

namespace mosaikon {

namespace {
constexpr Twin kMirrorTwins[] = {
    // Box corners, tees and their single/double mixtures.
    {0xDA, 0xBF},  // ┌ ┐
    {0xC0, 0xD9},  // └ ┘
    {0xC3, 0xB4},  // ├ ┤
    {0xC9, 0xBB},  // ╔ ╗
    {0xC8, 0xBC},  // ╚ ╝
    {0xCC, 0xB9},  // ╠ ╣
    {0xD5, 0xB8},  // ╒ ╕
    {0xD6, 0xB7},  // ╓ ╖
    {0xD4, 0xBE},  // ╘ ╛
    {0xD3, 0xBD},  // ╙ ╜
    {0xC6, 0xB5},  // ╞ ╡
    {0xC7, 0xB6},  // ╟ ╢
    // Half blocks, arrows and pointers.
    {0xDD, 0xDE},  // ▌ ▐
    {0x11, 0x10},  // ◄ ►
    {0x1B, 0x1A},  // ← →
    {0xAE, 0xAF},  // « »
    {0xA9, 0xAA},  // ⌐ ¬
    {0xF3, 0xF2},  // ≤ ≥
    // Brackets and slashes.
    {'(', ')'},
    {'[', ']'},
    {'{', '}'},
    {'<', '>'},
    {'/', '\\'},
};

// A corner has a different twin here than above: 0xDA pairs with 0xC0, not 0xBF.
constexpr Twin kFlipTwins[] = {
    {0xDA, 0xC0},  // ┌ └
    {0xBF, 0xD9},  // ┐ ┘
    {0xC2, 0xC1},  // ┬ ┴
    {0xC9, 0xC8},  // ╔ ╚
    {0xBB, 0xBC},  // ╗ ╝
    {0xCB, 0xCA},  // ╦ ╩
    {0xD5, 0xD4},  // ╒ ╘
    {0xD6, 0xD3},  // ╓ ╙
    {0xB8, 0xBE},  // ╕ ╛
    {0xB7, 0xBD},  // ╖ ╜
    {0xD1, 0xCF},  // ╤ ╧
    {0xD2, 0xD0},  // ╥ ╨
    {0xDF, 0xDC},  // ▀ ▄
    {0x1E, 0x1F},  // ▲ ▼
    {0x18, 0x19},  // ↑ ↓
    {0xF4, 0xF5},  // ⌠ ⌡
    {'/', '\\'},
};
}  // namespace

std::span<const Twin> MirrorTwins() {
  return kMirrorTwins;
}

std::span<const Twin> FlipTwins() {
  return kFlipTwins;
}

// Starts with each character as its own twin, then writes each pair both ways, so turning twice
// gives the first character back. A character may stand in one pair of a list only, as a later
// pair would overwrite it.
TwinMap BuildTwinMap(std::span<const Twin> twins) {
  TwinMap map{};
  for (int c = 0; c < 256; ++c) map[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  for (const Twin& t : twins) {
    map[t.a] = t.b;
    map[t.b] = t.a;
  }
  return map;
}

}  // namespace mosaikon
