#pragma once
#include <cstdint>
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

inline const BrushEntry& EntryOf(Brush b) {
  for (const BrushEntry& e : kBrushes) {
    if (e.brush == b) return e;
  }
  return kBrushes[0];
}

}  // namespace mosaikon
