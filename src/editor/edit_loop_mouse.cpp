#include "editor/edit_loop.h"

namespace mosaikon {

namespace {
// Rows the wheel moves at a notch.
constexpr int kWheelRows = 3;

bool OnPicture(const MouseEvent& e) {
  return e.row >= 1 && e.row <= TextEditing::kLastRow && e.col >= 1 &&
         e.col <= TextEditing::kLastCol;
}
}  // namespace

void EditLoop::MouseCommand(int) {
  const MouseEvent e = keyboard_.Mouse();
  if (e.IsWheel()) {
    Wheel(e);
    return;
  }
  if (e.Is(MouseAction::Press, MouseButton::Left) && OnPicture(e)) {
    text_.MoveTo(e.row, e.col);
  }
}

void EditLoop::Wheel(const MouseEvent& e) {
  text_.Wheel(e.button == MouseButton::WheelUp ? -kWheelRows : kWheelRows);
}

}  // namespace mosaikon
