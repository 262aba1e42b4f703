#pragma once
#include <optional>

#include "files/sauce.h"
#include "screen/screen.h"

namespace mosaikon {

// What is known about the picture being edited besides its cells: the SAUCE record it came
// with or was given, and whether the blink bit is shown as a bright background.
struct PictureInfo {
  std::optional<SauceRecord> record;
  // Bright backgrounds whatever the record says (asked for at start-up).
  bool iceAlways = false;

  bool IceColours() const { return iceAlways || (record && record->IceColours()); }
  // Tells the display how to show the blink bit for this picture.
  void ShowOn(Screen& screen) const { screen.Video().iceColours = IceColours(); }
};

}  // namespace mosaikon
