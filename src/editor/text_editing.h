#pragma once
#include <array>
#include <cstddef>
#include <span>

#include "editor/status_row.h"
#include "editor/tab_stops.h"
#include "files/text_cursor.h"
#include "picture/picture_view.h"
#include "screen/key_code.h"
#include "screen/screen.h"
#include "state/editor_state.h"

namespace mosaikon {

// The editing keys' actions on rows 1-24, and the screen-clearing helpers other commands
// share. Works on the screen's cells directly; where the cursor would leave the screen and
// a taller picture goes on, the view moves instead.
class TextEditing {
 public:
  static constexpr int kLastRow = kPictureRows;
  static constexpr int kLastCol = kScreenCols;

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
  // Characters (none of them 0) typed one after another as TypeKey types each, as far as
  // the end of the cursor row: how many it typed. Only the status row is left as it was,
  // for the caller to show once after the last of a run.
  size_t TypeOnRow(std::span<const KeyCode> keys);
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
  // To the first and the last picture row; whether the picture is taller than the screen
  // (a picture of one screen types these keys, as it always has).
  bool MoveFirstRow();
  bool MoveLastRow();
  // The picture the screen's rows show; the view moves where the cursor would leave them.
  void ScrollWithin(PictureView* view) { view_ = view; }
  // To a cell of the picture (clamped to it), as the arrows would get there.
  void MoveTo(int row, int col);
  // The wheel: a tall picture's view moves by rows under the cursor; a picture of one
  // screen moves the cursor instead.
  void Wheel(int rows);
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
  // Past the row's end, to the start of the next one.
  void WrapTyping();
  void AfterMove();
  void ShiftRowRight();
  // Moves along the cursor row by step to the first tab stop, if there is one.
  void JumpToStop(int step);
  // Alt-I (down) and Alt-Y (up) over every row of a picture taller than the screen;
  // false for one of a screen, which the screen's own scroll serves.
  bool ShiftPictureRows(bool up);
  // Moves the view by rows where the picture goes on; whether it moved.
  bool ScrollView(int rows) { return view_ != nullptr && view_->ScrollTo(view_->Top() + rows); }

  Screen& screen_;
  EditorState& state_;
  StatusRow& status_;
  TextCursor& cursor_;
  PictureView* view_ = nullptr;
  int row_ = 1;
  int col_ = 1;
  // Starts as zero bytes: character 0 in attribute 0.
  std::array<ScreenCell, kLastCol> lineSnapshot_;
  std::array<ScreenCell, kLastCol> scratch_{};
  TabStops tabStops_{};
};

}  // namespace mosaikon
