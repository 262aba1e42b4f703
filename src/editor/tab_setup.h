#pragma once
#include <cstdint>

#include "dialogs/page_window.h"
#include "editor/tab_stops.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The Alt-T page: a line of 80 columns on which the user walks and sets or clears stops.
class TabSetupPage {
 public:
  TabSetupPage(Screen& screen, WindowLibrary& windows, Keyboard& keyboard, TabStops& stops)
      : windows_(windows), keyboard_(keyboard), stops_(stops), page_(screen, windows) {}

  // Returns on Esc, with the page closed and the picture under it back.
  void TabSetup();

 private:
  void DrawPage();
  void DrawTabLine();
  void DrawColumn();

  WindowLibrary& windows_;
  Keyboard& keyboard_;
  TabStops& stops_;
  PageWindow page_;
  int col_ = 1;
};

}  // namespace mosaikon
