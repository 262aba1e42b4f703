#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "files/ansi_reading.h"
#include "files/picture_info.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// What the picture information window was left with.
struct PictureInfoResult {
  bool kept = false;  // Enter, not ESC
  // The reading chosen when it differs from the one in force; switching is the caller's.
  const AnsiReading* reading = nullptr;
  // The number of rows asked for when it differs from the picture's; changing it is the
  // caller's.
  std::optional<int> rows;
  // The same for the columns, only ever under the standard reading (the editor's own reads
  // every picture 80 wide).
  std::optional<int> cols;
};

// Alt-E: a small window with the picture's title, author and group and the iCE flag, which
// edits the record that goes with the picture, or creates one; and the reading of ANSI files,
// which it offers to switch. Enter keeps the changes, ESC leaves everything as it was.
class PictureInfoDialog {
 public:
  PictureInfoDialog(Screen& screen, WindowLibrary& windows, Keyboard& keyboard,
                    PictureInfo& picture)
      : screen_(screen), windows_(windows), keyboard_(keyboard), picture_(picture) {}

  // reading: the one in force; reloads: the file a switch would read again (none if empty);
  // rows and cols: the picture's height and width, which the window offers to change.
  PictureInfoResult PictureInfoWindow(const AnsiReading& reading = kMosaikonReading,
                                      std::string_view reloads = {}, int rows = kPictureRows,
                                      int cols = kScreenCols);

 private:
  struct Form {
    std::string title, author, group;
    bool ice = false;
    const AnsiReading* reading = &kMosaikonReading;
    std::string rows;
    std::string cols;
  };
  void DrawRows(const Form& form, bool current);
  void DrawCols(const Form& form, bool current);
  // The reading chosen in form, and what choosing it does.
  void DrawReading(const Form& form, bool current, const AnsiReading& inForce,
                   std::string_view reloads);
  void Draw(const Form& form, int field);

  Screen& screen_;
  WindowLibrary& windows_;
  Keyboard& keyboard_;
  PictureInfo& picture_;
};

// Today as a record's date, CCYYMMDD.
std::string TodayAsSauceDate();

}  // namespace mosaikon
