#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace mosaikon {

// What the mouse (and in some brushes the arrows) draws with in draw mode.
enum class Brush : uint8_t {
  Character,
  HalfBlock,
  Shade,
  SingleLines,
  DoubleLines,
  StraightLine,
  Rectangle,
  Box,
  FilledRectangle,
};

// A brush as the menu offers it: its key, its name there and on the status row.
struct BrushEntry {
  Brush brush;
  char key;
  std::string_view name;
  std::string_view label;  // on the status row, at most 6 characters
};

inline constexpr BrushEntry kBrushes[] = {
    {Brush::Character, 'C', "Character", "Char"},
    {Brush::HalfBlock, 'H', "Half-block pixels", "Half"},
    {Brush::Shade, 'S', "Shade", "Shade"},
    {Brush::SingleLines, 'L', "Single lines", "Single"},
    {Brush::DoubleLines, 'D', "Double lines", "Double"},
    {Brush::StraightLine, 'N', "Straight line", "Line"},
    {Brush::Rectangle, 'R', "Rectangle", "Rect"},
    {Brush::Box, 'B', "Box of lines", "Box"},
    {Brush::FilledRectangle, 'F', "Filled rectangle", "Fill"},
};

// Whether the brush takes a size: the character brush (and the right button's eraser), the
// half-block pixels and the shade.
inline bool Sized(Brush b) {
  return b == Brush::Character || b == Brush::HalfBlock || b == Brush::Shade;
}

// What every brush is drawn with, kept from brush to brush and from one visit of draw mode to
// the next.
struct BrushOptions {
  static constexpr int kMaxSize = 9;
  // The sized brushes' side: cells, or pixels for the half-block brush.
  int size = 1;
  // Each stroke drawn a second time, mirrored left to right.
  bool mirror = false;
  // The picture column the mirror turns about; none for the picture's middle.
  std::optional<int> mirrorCol;
  friend bool operator==(const BrushOptions&, const BrushOptions&) = default;
};

inline const BrushEntry& EntryOf(Brush b) {
  for (const BrushEntry& e : kBrushes) {
    if (e.brush == b) return e;
  }
  return kBrushes[0];
}

}  // namespace mosaikon
