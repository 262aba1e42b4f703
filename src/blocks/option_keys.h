#pragma once
#include <cstddef>
#include <cstdint>

#include "files/prompter.h"

namespace mosaikon {

// One answer of a letter question: the upper-case letter (or ESC) and what it stands for.
template <typename Code>
struct OptionKeyOf {
  uint8_t key;
  Code code;
};

// One character from the console; a key without a character (an arrow, a function key) is
// not an answer and is read past.
uint8_t ReadCharacterKey(Prompter& prompts);

// Reads characters, lower case made upper case, until one is in the table; gives its code.
template <typename Code, size_t N>
Code ReadOption(Prompter& prompts, const OptionKeyOf<Code> (&options)[N]) {
  for (;;) {
    uint8_t c = ReadCharacterKey(prompts);
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    for (const OptionKeyOf<Code>& option : options) {
      if (option.key == c) return option.code;
    }
  }
}

}  // namespace mosaikon
