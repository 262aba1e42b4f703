#pragma once
#include <array>
#include <cstdint>

namespace mosaikon {

constexpr int kCharSets = 15;
constexpr int kKeysPerSet = 10;

// Fifteen sets of the ten characters F1-F10 type, set-major, followed by a NUL.
using CharSetTable = std::array<uint8_t, kCharSets * kKeysPerSet + 1>;

CharSetTable BuildCharSetTable();

// The character key n (0-9) types in set, as a signed byte widened to 16 bits.
uint16_t FunctionKeyChar(const CharSetTable& table, int set, int n);

}  // namespace mosaikon
