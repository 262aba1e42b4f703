#pragma once
#include <optional>

#include "draw/brush.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The small menu of Alt-M: a brush by its key, by the arrows and Enter, or by a click; Esc
// (or a click outside) gives none, which leaves draw mode.
class BrushMenu {
 public:
  BrushMenu(Screen& screen, Keyboard& keyboard, WindowLibrary& windows)
      : screen_(screen), keyboard_(keyboard), windows_(windows) {}

  std::optional<Brush> Choose(std::optional<Brush> current);

 private:
  void Highlight(int item, bool on);

  Screen& screen_;
  Keyboard& keyboard_;
  WindowLibrary& windows_;
};

}  // namespace mosaikon
