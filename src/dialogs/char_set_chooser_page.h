#pragma once
#include "dialogs/page_window.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/char_sets.h"
#include "state/editor_state.h"
#include "windows/window_library.h"

namespace mosaikon {

// All fifteen function-key sets on one page; Up and Down move the marker, any other key
// takes the marked set.
class CharSetChooserPage {
 public:
  CharSetChooserPage(Screen& screen, WindowLibrary& windows, Keyboard& keyboard, EditorState& state,
                     const CharSetTable& sets)
      : screen_(screen), page_(screen, windows), keyboard_(keyboard), state_(state), sets_(sets) {}

  void CharSetChooser();

 private:
  void ShowMarker(int set, bool shown);

  Screen& screen_;
  PageWindow page_;
  Keyboard& keyboard_;
  EditorState& state_;
  const CharSetTable& sets_;
};

}  // namespace mosaikon
