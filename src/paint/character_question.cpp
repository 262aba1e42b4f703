/*
 * Asks for one character on the status row, looping until a usable key or ESC arrives, and words
 * cell counts for notices.
 */
#include "paint/character_question.h"

#include <string>

namespace mosaikon {

std::optional<uint8_t> AskCharacter(Screen& screen, Keyboard& keyboard, Prompter& prompts,
                                    const CharSetTable& sets, int set, std::string_view prompt) {
  prompts.StatusPrompt(prompt);
  // A prompt of 10 characters puts the cursor in column 12.
  screen.SetCursor(kPromptRow, static_cast<int>(prompt.size()) + 2);
  screen.SetCursorShape(screen.Video().underlineShape);
  for (;;) {
    const KeyCode key = keyboard.GetKey();
    if (key == key::Esc) return std::nullopt;
    if (key >= key::F1 && key <= key::F10) {
      // F1 gives index 0 and F10 index 9.
      return CharOf(FunctionKeyChar(sets, set, ScanOf(key) - ScanOf(key::F1)));
    }
    if (ScanOf(key) == 0 && CharOf(key) != 0) return CharOf(key);
  }
}

std::string CellCount(int count) {
  // Zero takes the plural: "0 cells".
  return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

}  // namespace mosaikon
