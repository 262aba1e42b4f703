#pragma once
#include <optional>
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
  // view: the picture whose rows and columns ShowPosition counts; none shows neither.
  StatusRow(Screen& screen, WindowLibrary& windows, const EditorState& state,
            const CharSetTable& sets, const PictureView* view = nullptr)
      : screen_(screen), windows_(windows), state_(state), sets_(sets), view_(view) {}

  void DrawStatusRow();
  void ShowPosition(int row, int col);
  // Where the cursor is in a picture larger than the screen, between the learn marker and
  // the set: "Row n/N" for a taller one, "Col n/N" for a wider one, and "At row,col" for
  // one both taller and wider.
  void ShowPictureRow(int row) { ShowPictureRow(row, lastCol_); }
  void ShowPictureRow(int row, int col);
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
  // What the slot between the learn marker and the set says of the picture position, in
  // the first form that fits: the label and the place, a one-letter label and the place
  // ("R 4961/4961"), or the label and the place without the picture's size.
  struct Where {
    std::string label;
    char letter;
    std::string of;
    std::string alone;
  };
  std::optional<Where> PictureWhere(int row, int col) const;

  const PictureView* view_ = nullptr;
  int lastRow_ = 1;  // the screen place last shown, for a redraw of the whole row
  int lastCol_ = 1;
  bool rowShown_ = false;
  std::string brush_;
};

}  // namespace mosaikon
