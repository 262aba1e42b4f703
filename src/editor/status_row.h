#pragma once
#include "screen/screen.h"
#include "state/char_sets.h"
#include "state/editor_state.h"
#include "windows/window_library.h"

namespace mosaikon {

// Row 25: position, colour sample, learn marker, set number and the set's characters.
// Each operation draws only its own piece.
class StatusRow {
 public:
  StatusRow(Screen& screen, WindowLibrary& windows, const EditorState& state,
            const CharSetTable& sets)
      : screen_(screen), windows_(windows), state_(state), sets_(sets) {}

  void DrawStatusRow();
  int ShowPosition(int row, int col);
  void ShowColour();
  void ShowCharSet();

 private:
  Screen& screen_;
  WindowLibrary& windows_;
  const EditorState& state_;
  const CharSetTable& sets_;
};

}  // namespace mosaikon
