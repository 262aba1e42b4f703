#include "screen/keyboard.h"

namespace mosaikon {

KeyCode Keyboard::GetKey() {
  KeyCode key = source_.ReadKey();
  // A grey key comes with the E0h marker as its character; only its scan code counts.
  if (ScanOf(key) != 0 && CharOf(key) == 0xE0) key &= 0xFF00;
  if (CharOf(key) != 0) key &= 0x00FF;
  return key;
}

}  // namespace mosaikon
