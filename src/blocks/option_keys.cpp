#include "blocks/option_keys.h"

namespace mosaikon {

uint8_t ReadCharacterKey(Prompter& prompts) {
  for (;;) {
    const uint8_t c = prompts.ReadKeyChar();
    if (c != 0) return c;
  }
}

int ReadOption(Prompter& prompts, std::span<const OptionKey> options) {
  for (;;) {
    uint8_t c = ReadCharacterKey(prompts);
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    for (const OptionKey& option : options) {
      if (option.key == c) return option.code;
    }
  }
}

}  // namespace mosaikon
