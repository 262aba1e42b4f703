/*
 * Collects keys with their attributes in the learn buffers and copies them into a macro slot when
 * the user names one. RecordKey fills the buffers until they are full; ToggleLearnMode and the
 * full-buffer question both lead to AskMacroSlot, which alone moves a recording on and then
 * empties the buffers.
 */
#include "editor/macro_recorder.h"

namespace mosaikon {

namespace {
constexpr std::string_view kFullQuestion = "MACRO KEY FILLED! Do you wish to save (Y/n):  ";
constexpr int kFullAnswerCol = 47;
constexpr std::string_view kSlotQuestion = "Which MACRO key to save sequence to (0-9,Q): ";
constexpr int kSlotAnswerCol = 45;
constexpr std::string_view kOverwriteQuestion = "MACRO key contains a sequence, overwrite (Y/n)?  ";
constexpr int kOverwriteAnswerCol = 50;
}  // namespace

void MacroRecorder::ToggleLearnMode() {
  state_.LearnMode = !state_.LearnMode;
  // Learning is already off here, so Q at the slot question leaves it off with the keys still
  // buffered; switching it on again adds to them.
  if (!state_.LearnMode) AskMacroSlot();
}

void MacroRecorder::RecordKey(KeyCode key) {
  // RecordIndex is the place of the last key stored, so 99 means all 100 entries are taken.
  if (macros_.RecordIndex >= kMacroEntries - 1) {
    // Kept full after a No: nothing more fits, so ask again rather than drop it silently.
    AskToSaveFullRecording();
    return;
  }
  ++macros_.RecordIndex;
  const auto i = static_cast<size_t>(macros_.RecordIndex);
  macros_.LearnKeys[i] = static_cast<int16_t>(key);
  macros_.LearnAttrs[i] = state_.CurrentAttr;
  if (macros_.RecordIndex == kMacroEntries - 1) AskToSaveFullRecording();
}

void MacroRecorder::AskToSaveFullRecording() {
  // Noted before the questions, which move the cursor on the prompt row.
  const int row = screen_.CursorRow();
  const int col = screen_.CursorCol();
  if (prompts_.AskYesNo(kFullQuestion, kFullAnswerCol, AnswerRule::StrictYesNo)) AskMacroSlot();
  status_.DrawStatusRow();
  status_.ShowCharSet();
  status_.ShowColour();
  screen_.SetCursor(row, col);
}

std::optional<int> MacroRecorder::ReadSlot() {
  prompts_.StatusPrompt(kSlotQuestion);
  screen_.SetCursor(kPromptRow, kSlotAnswerCol);
  for (;;) {
    const uint8_t c = prompts_.ReadKeyChar();
    if (c == 'Q' || c == 'q') return std::nullopt;
    if (c >= '0' && c <= '9') return c - '0';
  }
}

bool MacroRecorder::AskMacroSlot() {
  if (macros_.RecordIndex == -1) return false;
  for (;;) {
    const std::optional<int> slot = ReadSlot();
    if (!slot) return false;  // the recording stays, to be added to later
    const auto d = static_cast<size_t>(*slot);
    if (macros_.MacroLast[d] != -1 &&
        !prompts_.AskYesNo(kOverwriteQuestion, kOverwriteAnswerCol, AnswerRule::AnyButNo)) {
      // A No to overwriting goes back to the slot question, so another slot can be picked.
      continue;
    }
    // The last index, not a count: three keys store 2. The copies must come before the reset,
    // which wipes their source.
    macros_.MacroLast[d] = macros_.RecordIndex;
    macros_.MacroKeys[d] = macros_.LearnKeys;
    macros_.MacroAttrs[d] = macros_.LearnAttrs;
    ResetLearnBuffers();
    return true;
  }
}

void MacroRecorder::ResetLearnBuffers() {
  macros_.RecordIndex = -1;
  macros_.LearnKeys.fill(-1);
  macros_.LearnAttrs.fill(-1);
  state_.LearnMode = false;
}

}  // namespace mosaikon
