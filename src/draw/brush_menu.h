#pragma once
#include <optional>

#include "draw/brush.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The small menu of Alt-M: a brush by its key, by the arrows and Enter, or by a click; Esc
// (or a click outside) gives none, which leaves draw mode. Below the brushes, options
// changes what every brush draws with and the menu stays: - and + (or Left and Right) the
// size, M mirror drawing, A the column mirrored about (the cursor's, or the middle again).
class BrushMenu {
 public:
  BrushMenu(Screen& screen, Keyboard& keyboard, WindowLibrary& windows)
      : screen_(screen), keyboard_(keyboard), windows_(windows) {}

  // cursorCol: the picture column of the cursor, which A makes the mirror's.
  std::optional<Brush> Choose(std::optional<Brush> current, BrushOptions& options, int cursorCol);

 private:
  void Highlight(int item, bool on);
  void ShowOptions(const BrushOptions& options);

  Screen& screen_;
  Keyboard& keyboard_;
  WindowLibrary& windows_;
};

}  // namespace mosaikon
