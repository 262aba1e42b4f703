#pragma once
#include <cstdint>
#include <vector>

#include "screen/cell.h"
#include "screen/output_target.h"

namespace mosaikon {

// Window coordinates and sizes are bytes in the records.
inline uint8_t U8(int v) {
  return static_cast<uint8_t>(v);
}

// Window flags.
constexpr uint16_t kSubWindow = 0x0001;
constexpr uint16_t kPermanent = 0x0002;
constexpr uint16_t kOwnBuffer = 0x0020;
constexpr uint16_t kWindowKindMask = 0x7000;
constexpr uint16_t kKindOnScreen = 0x1000;
constexpr uint16_t kKindHidden = 0x2000;

constexpr uint16_t kNoFrame = 255;

struct WindowRecord {
  uint8_t top = 0, left = 0, height = 0, width = 0, bottom = 0, right = 0;
  uint8_t innerTop = 0, innerLeft = 0, innerHeight = 0, innerWidth = 0;
  uint8_t innerBottom = 0, innerRight = 0;
  uint16_t textAttr = 0;
  uint16_t frameAttr = 0;
  uint16_t frameStyle = kNoFrame;
  uint16_t id = 0;
  uint8_t cursorRow = 1, cursorCol = 1;
  uint16_t flags = 0;
  uint16_t cursorShape = 0;
  uint8_t saveLeft = 0, saveWidth = 0, saveHeight = 0;
  uint16_t saveSize = 0;
  // What the window covers (its own image while hidden); empty for window 0 and sub-windows.
  std::vector<ScreenCell> saveBuffer;
  OutputTarget target;
  uint8_t homeRow = 0, homeCol = 0;

  bool OnScreen() const { return (flags & kWindowKindMask) == kKindOnScreen; }
};

}  // namespace mosaikon
