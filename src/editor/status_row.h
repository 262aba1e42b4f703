#pragma once
#include <string>
#include <string_view>

#include "picture/picture_view.h"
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
  void ShowPosition(int row, int col);
  // The picture row of a screen row, as "Row n/N" between the learn marker and the set,
  // while the picture is taller than the screen.
  void ShowPictureRow(int row);
  // The picture whose rows ShowPosition counts; none shows no picture row.
  void CountRowsOf(const PictureView* view) { view_ = view; }
  void ShowColour();
  // The brush of draw mode (its short name; empty when off), in the same columns as the
  // picture row, which it shares them with.
  void ShowDrawMode(std::string_view brush);
  void ShowCharSet();

 private:
  Screen& screen_;
  WindowLibrary& windows_;
  const EditorState& state_;
  const CharSetTable& sets_;
  const PictureView* view_ = nullptr;
  int lastRow_ = 1;  // the screen row last shown, for a redraw of the whole row
  bool rowShown_ = false;
  std::string brush_;
};

}  // namespace mosaikon
