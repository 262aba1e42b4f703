/*
 * Waits for a key that carries a character, skipping zeros.
 */
#include "blocks/option_keys.h"

namespace mosaikon {

uint8_t ReadCharacterKey(Prompter& prompts) {
  for (;;) {
    const uint8_t c = prompts.ReadKeyChar();
    if (c != 0) return c;
  }
}

}  // namespace mosaikon
