#pragma once
#include <cstdint>

namespace mosaikon {

enum class MouseButton : uint8_t { Left, Middle, Right, WheelUp, WheelDown };
enum class MouseAction : uint8_t { Press, Drag, Release };

// One mouse report: what happened, with which button and modifiers, at which cell of the
// screen (1-based, as the cell store counts; a cell off the screen is kept as it came).
struct MouseEvent {
  MouseAction action = MouseAction::Press;
  MouseButton button = MouseButton::Left;
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  int row = 1;
  int col = 1;
  // On a cell of the picture the terminal shows outside the screen (under it or right of
  // it); row and col then count on from the screen's last.
  bool outside = false;

  bool Is(MouseAction a, MouseButton b) const { return action == a && button == b; }
  bool IsWheel() const {
    return button == MouseButton::WheelUp || button == MouseButton::WheelDown;
  }
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

}  // namespace mosaikon
