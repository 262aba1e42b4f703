#pragma once
#include <cstdint>
#include <span>

#include "dialogs/prompt_row.h"

namespace mosaikon {

// One answer of a letter question: the upper-case letter (or ESC) and what it stands for.
struct OptionKey {
  uint8_t key;
  int code;
};

// One character from the console. A key without a character (an arrow, a function key)
// is dropped whole: its scan code would otherwise arrive next as a letter and choose an
// option the user never typed.
uint8_t ReadCharacterKey(PromptRow& prompts);

// Reads characters, lower case made upper case, until one is in the table; gives its code.
int ReadOption(PromptRow& prompts, std::span<const OptionKey> options);

}  // namespace mosaikon
