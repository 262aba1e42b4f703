#pragma once
#include <cstdlib>
#include <vector>

namespace mosaikon {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The points of a straight line from a to b, both ends included, each a step of one in x,
// y or both from the one before (Bresenham).
inline std::vector<Point> LineBetween(Point a, Point b) {
  std::vector<Point> points;
  const int dx = std::abs(b.x - a.x);
  const int dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1;
  const int sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    points.push_back(a);
    if (a == b) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      a.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      a.y += sy;
    }
  }
  return points;
}

}  // namespace mosaikon
