#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace mosaikon {

// Two code-page-437 characters that are each other's picture turned over: a mirror twin
// left to right (┌ ┐), a flip twin top to bottom (┌ └). A character in no pair is its own
// twin (─, ┼, █, letters).
struct Twin {
  uint8_t a;
  uint8_t b;
};

std::span<const Twin> MirrorTwins();
std::span<const Twin> FlipTwins();

// For each character, its twin under the pairs.
using TwinMap = std::array<uint8_t, 256>;
TwinMap BuildTwinMap(std::span<const Twin> twins);

}  // namespace mosaikon
