#pragma once
#include <array>

#include "editor/status_row.h"
#include "editor/tab_stops.h"
#include "files/text_cursor.h"
#include "screen/key_code.h"
#include "screen/screen.h"
#include "state/editor_state.h"

namespace mosaikon {

// The editing keys' actions on rows 1-24, and the screen-clearing helpers other commands
// share. Works on the cells directly: the picture has no other copy.
class TextEditing {
 public:
  static constexpr int kLastRow = 24;
  static constexpr int kLastCol = 80;

  TextEditing(Screen& screen, EditorState& state, StatusRow& status, TextCursor& cursor)
      : screen_(screen), state_(state), status_(status), cursor_(cursor) {
    lineSnapshot_.fill(ScreenCell{0, 0});
  }

  // The loop cursor: where the next typed character goes.
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetLoopCursor(int row, int col) {
    row_ = row;
    col_ = col;
  }

  void TypeKey(KeyCode key);
  void NewLine();
  void EraseLeft();
  void MoveUp();
  void MoveDown();
  void MoveLeft();
  void MoveRight();
  void MoveHome();
  void MoveEnd();
  void MovePageUp();
  void MovePageDown();
  void Tab();
  void BackTab();
  void ToggleInsert();
  void DeleteChar();
  void InsertLine();
  void DeleteLine();
  void RestoreCurrentLine() { RestoreLine(row_); }
  void TakeColourUnderCursor();
  void StepForeground(bool up);
  void StepBackground(bool up);

  void SnapshotLine(int row);
  void RestoreLine(int row);
  void ClearScreenDefault() { cursor_.ClearScreen(static_cast<uint16_t>(state_.ClearAttr)); }
  void ResetPicture();
  // The cursor shape for the insert mode: block or underline.
  void ApplyCursorShape();

  TabStops& Stops() { return tabStops_; }
  const std::array<ScreenCell, kLastCol>& LineSnapshot() const { return lineSnapshot_; }

 private:
  void Finish();
  void AfterMove();
  void ShiftRowRight();
  // Moves along the cursor row by step to the first tab stop, if there is one.
  void JumpToStop(int step);

  Screen& screen_;
  EditorState& state_;
  StatusRow& status_;
  TextCursor& cursor_;
  int row_ = 1;
  int col_ = 1;
  // Starts as zero bytes: character 0 in attribute 0.
  std::array<ScreenCell, kLastCol> lineSnapshot_;
  std::array<ScreenCell, kLastCol> scratch_{};
  TabStops tabStops_{};
};

}  // namespace mosaikon
