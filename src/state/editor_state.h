#pragma once
#include <cstdint>

namespace mosaikon {

// Settings shared by the edit loop, the dialogs and the block commands.
struct EditorState {
  int16_t CurrentAttr = 15;
  int16_t CurrentSet = 0;
  int16_t ForeNumber = 15;  // 0-31, 16-31 blinking
  int16_t BackNumber = 0;
  int16_t ForeColour = 15;
  int16_t BackBits = 0;
  bool InsertMode = false;
  int16_t ClearAttr = 15;
  int16_t StatusAttr = 15;
  bool LearnMode = false;
  bool MacroPlaying = false;  // while a recorded macro plays back

  // The drawing colour from a foreground number (0-31, 16-31 blinking) and a background
  // number (0-7).
  void SetColour(int fore, int back) {
    const bool blink = fore > 15;
    ForeNumber = static_cast<int16_t>(fore);
    BackNumber = static_cast<int16_t>(back);
    ForeColour = static_cast<int16_t>(blink ? fore - 16 : fore);
    BackBits = static_cast<int16_t>(back * 16);
    CurrentAttr = static_cast<int16_t>(ForeColour + BackBits + (blink ? 0x80 : 0));
  }
};

}  // namespace mosaikon
