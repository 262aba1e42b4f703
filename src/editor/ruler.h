#pragma once
#include <cstdint>

#include "screen/keyboard.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// Where the two ruler strips cross.
struct RulerPosition {
  int16_t row = 1;  // 1-24
  int16_t col = 1;  // 1-80
};

// The Alt-N ruler: a horizontal and a vertical strip over the picture, crossing at a point
// the arrow keys move. The picture is not touched; the strips are windows.
class Ruler {
 public:
  static constexpr uint16_t kHorizontalId = 1;
  static constexpr uint16_t kVerticalId = 2;

  Ruler(Screen& screen, WindowLibrary& windows, Keyboard& keyboard)
      : screen_(screen), windows_(windows), keyboard_(keyboard) {}

  // Returns on Enter (keeping the new crossing for next time) or Esc (forgetting it).
  void ShowRuler();
  const RulerPosition& Position() const { return position_; }

 private:
  void OpenHorizontal(int row);
  void OpenVertical(int col);
  void MarkCrossing(int row, int col);
  // Gives the top strip its own character back where the mark was.
  void UnmarkCrossing(int row, int col);
  // Raises the strip over the other one, so that closing it puts back exactly what it hid.
  void CloseStrip(uint16_t id);

  Screen& screen_;
  WindowLibrary& windows_;
  Keyboard& keyboard_;
  RulerPosition position_;
  bool horizontalOnTop_ = false;
};

}  // namespace mosaikon
