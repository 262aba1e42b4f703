#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mosaikon {

// The places of a width x height grid that are 4-connected to (x, y) through places for
// which inRegion(index) holds, index = y * width + x; (x, y) is always one of them. A
// region never crosses a diagonal gap. Each place is looked at once, so a whole grid costs
// one pass.
template <typename InRegion>
std::vector<int> FloodRegion(int width, int height, int x, int y, InRegion inRegion) {
  std::vector<int> region;
  if (x < 0 || y < 0 || x >= width || y >= height) return region;
  std::vector<uint8_t> seen(static_cast<size_t>(width * height), 0);
  std::vector<int> pending{y * width + x};
  seen[static_cast<size_t>(pending.back())] = 1;
  const auto visit = [&](int index) {
    if (seen[static_cast<size_t>(index)] != 0) return;
    seen[static_cast<size_t>(index)] = 1;
    if (inRegion(index)) pending.push_back(index);
  };
  while (!pending.empty()) {
    const int at = pending.back();
    pending.pop_back();
    region.push_back(at);
    const int ax = at % width;
    if (ax > 0) visit(at - 1);
    if (ax < width - 1) visit(at + 1);
    if (at >= width) visit(at - width);
    if (at < (height - 1) * width) visit(at + width);
  }
  return region;
}

}  // namespace mosaikon
