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
  uint8_t InsertMode = 0;
  int16_t ClearAttr = 15;
  int16_t StatusAttr = 15;
  int16_t LearnMode = 0;
  int16_t MacroPlaying = -1;
};

}  // namespace mosaikon
