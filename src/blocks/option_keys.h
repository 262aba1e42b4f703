#pragma once
#include <cstdint>
#include <span>

#include "files/prompter.h"

namespace mosaikon {

// One answer of a letter question: the upper-case letter (or ESC) and what it stands for.
struct OptionKey {
  uint8_t key;
  int code;
};

// One character from the console; a key without a character (an arrow, a function key) is
// not an answer and is read past.
uint8_t ReadCharacterKey(Prompter& prompts);

// Reads characters, lower case made upper case, until one is in the table; gives its code.
int ReadOption(Prompter& prompts, std::span<const OptionKey> options);

}  // namespace mosaikon
