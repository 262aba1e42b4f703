#pragma once
#include <optional>

#include "editor/macro_tables.h"
#include "editor/status_row.h"
#include "files/prompter.h"
#include "screen/key_code.h"
#include "screen/screen.h"
#include "state/editor_state.h"

namespace mosaikon {

// Learn mode: keys recorded with the colour in force, and the questions that put a
// recording into one of the ten macro slots.
//
// A full recording that the user chose not to save (N at the full-buffer question, or Q at
// the slot question after it) stays as it is, and learn mode stays on. Every further key
// that would be recorded asks the full-buffer question again before it acts: it is not
// stored, but it still acts on the picture, and the user is told each time that it was
// not recorded.
class MacroRecorder {
 public:
  MacroRecorder(MacroTables& macros, EditorState& state, Prompter& prompts, StatusRow& status,
                Screen& screen)
      : macros_(macros), state_(state), prompts_(prompts), status_(status), screen_(screen) {}

  // Alt-=: learning on, or off with the slot question. The caller repairs the status row.
  void ToggleLearnMode();
  // Called before a recordable key acts, while learning.
  void RecordKey(KeyCode key);
  // True if the recording went into a slot, false if not (nothing recorded, or Q).
  bool AskMacroSlot();
  void ResetLearnBuffers();

 private:
  // The full-buffer question, with the status row and cursor put back afterwards.
  void AskToSaveFullRecording();
  // 0-9, or nothing for Q.
  std::optional<int> ReadSlot();

  MacroTables& macros_;
  EditorState& state_;
  Prompter& prompts_;
  StatusRow& status_;
  Screen& screen_;
};

}  // namespace mosaikon
