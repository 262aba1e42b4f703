#pragma once
#include <cstdint>

namespace mosaikon {

// Cursor shape words: start line in the high byte (bit 13 hides), end line in the low byte.
constexpr uint16_t kHiddenCursor = 0x2000;
constexpr uint16_t kTopLineCursor = 0x0000;

// The facts the rest of the program reads about the display it runs on.
struct VideoState {
  uint8_t machineId = 0xFC;
  uint8_t cpuClass = 3;
  uint8_t videoMode = 3;
  uint8_t page = 0;
  uint8_t lastPage = 0;
  uint8_t retraceNeeded = 0;
  uint8_t displayCombination = 1;
  uint8_t flag3270 = 0;
  uint8_t egaSwitches = 0;
  uint8_t adapter = 8;  // colour VGA: bit 0 clear means a colour display
  uint8_t alternateAdapter = 0;
  uint8_t display3270 = 0;
  uint16_t convertibleWord = 0;
  uint8_t herculesType = 0;
  uint16_t videoSegment = 0xB800;
  uint8_t herculesProbePending = 1;
  uint8_t shadowBufferInUse = 0;
  uint16_t startupCursorShape = 0x0607;
  uint16_t underlineShape = 0x0607;
  uint16_t halfBlockShape = 0x0407;
  uint16_t fullBlockShape = 0x0007;

  bool Monochrome() const { return (adapter & 1) != 0; }
};

}  // namespace mosaikon
