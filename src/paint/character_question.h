#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/prompter.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/char_sets.h"

namespace mosaikon {

// A character asked on the status row as the block fill asks it: a typed key, or an F-key
// giving its character of the set; nothing after ESC. Other keys are read past.
std::optional<uint8_t> AskCharacter(Screen& screen, Keyboard& keyboard, Prompter& prompts,
                                    const CharSetTable& sets, int set, std::string_view prompt);

// The singular or plural of "cell" behind a count, as a notice says it.
std::string CellCount(int count);

}  // namespace mosaikon
