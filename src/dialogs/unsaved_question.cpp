#include "dialogs/unsaved_question.h"

#include <array>

#include "files/control_codes.h"

namespace mosaikon {

namespace {
struct Wording {
  std::string_view text;
  uint8_t anyway;  // the letter that goes on without saving
};
// By PictureLeaving.
constexpr std::array<Wording, 3> kWordings = {{
    {"The picture has unsaved changes: [S]ave first, [Q]uit anyway, [Esc] back", 'Q'},
    {"The picture has unsaved changes: [S]ave first, [L]oad anyway, [Esc] back", 'L'},
    {"The picture has unsaved changes: [S]ave first, [R]eload anyway, [Esc] back", 'R'},
}};
}  // namespace

UnsavedAnswer UnsavedQuestion::Ask(PictureLeaving leaving) {
  const Wording& wording = kWordings[static_cast<size_t>(leaving)];
  prompts_.StatusPrompt(wording.text);
  screen_.SetCursor(kPromptRow, 2 + static_cast<int>(wording.text.size()) + 1);
  screen_.SetCursorShape(screen_.Video().underlineShape);
  for (;;) {
    uint8_t c = prompts_.ReadKeyChar();
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    // Enter and every other key are no answer: going on must be chosen by its letter.
    if (c == 'S') return UnsavedAnswer::SaveFirst;
    if (c == wording.anyway) return UnsavedAnswer::Anyway;
    if (c == kEscape) return UnsavedAnswer::Back;
  }
}

}  // namespace mosaikon
