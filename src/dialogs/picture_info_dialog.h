#pragma once
#include <cstdint>
#include <string>

#include "files/picture_info.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// Alt-E: a small window with the picture's title, author and group and the iCE flag, which
// edits the record that goes with the picture, or creates one. Enter keeps the changes,
// ESC leaves everything as it was.
class PictureInfoDialog {
 public:
  PictureInfoDialog(Screen& screen, WindowLibrary& windows, Keyboard& keyboard,
                    PictureInfo& picture)
      : screen_(screen), windows_(windows), keyboard_(keyboard), picture_(picture) {}

  // True when the changes were kept.
  bool PictureInfoWindow();

 private:
  struct Form {
    std::string title, author, group;
    bool ice = false;
  };
  void Draw(const Form& form, int field);

  Screen& screen_;
  WindowLibrary& windows_;
  Keyboard& keyboard_;
  PictureInfo& picture_;
};

// Today as a record's date, CCYYMMDD.
std::string TodayAsSauceDate();

}  // namespace mosaikon
