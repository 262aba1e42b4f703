#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <vector>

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
// the picture goes on (below, above or sideways), the view moves instead. The cursor stays
// on the picture's columns: a picture narrower than the screen keeps it within its width.
class TextEditing {
 public:
  static constexpr int kLastRow = kPictureRows;
  static constexpr int kLastCol = kScreenCols;

  // view: the picture the screen's rows show; the view moves where the cursor would leave
  // them.
  TextEditing(Screen& screen, EditorState& state, StatusRow& status, TextCursor& cursor,
              PictureView& view)
      : screen_(screen), state_(state), status_(status), cursor_(cursor), view_(view) {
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
  // To the first and the last picture row, the column kept.
  void MoveFirstRow();
  void MoveLastRow();
  // To a cell of the screen (clamped to the picture shown), as the arrows would get there.
  void MoveTo(int row, int col);
  // How the view moves to show a cell that is off the screen.
  enum class CellInView {
    Nearest,  // as little as it takes
    Middle,   // so that the cell is in the middle of the screen (a jump: find, go to)
  };
  // To a cell of the picture anywhere (picture row and column): the view moves only where
  // the cell is off the screen.
  void ShowCell(int pictureRow, int pictureCol, CellInView how = CellInView::Nearest);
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
  // Past the last column shown: on where the picture goes on, else to the next row.
  void PastRowEnd();
  // To the start of the next row: the picture's first column.
  void WrapTyping();
  void AfterMove();
  void ShiftRowRight();
  // Whether the screen cursor is before the last cell of the picture's row (insert mode
  // moves the rest of the row on from there).
  bool BeforeRowEnd() const;
  // Moves along the cursor row by step to the first tab stop, if there is one.
  void JumpToStop(int step);
  // Alt-I (down) and Alt-Y (up) over every row of a picture taller or wider than the
  // screen; false for one of a screen, which the screen's own scroll serves.
  bool ShiftPictureRows(bool up);
  // Moves the view by rows, or sideways by cols, where the picture goes on; whether it
  // moved.
  bool ScrollView(int rows) { return view_.ScrollTo(view_.Top() + rows); }
  // The row's snapshot holds the whole picture row: it stays.
  bool ScrollSideways(int cols) { return view_.ScrollTo(view_.Top(), view_.Left() + cols); }
  // The last screen column the cursor may take: 80, or a narrow picture's last.
  int LastCol() const { return view_.ShownCols(); }

  Screen& screen_;
  EditorState& state_;
  StatusRow& status_;
  TextCursor& cursor_;
  PictureView& view_;
  int row_ = 1;
  int col_ = 1;
  // Starts as zero bytes: character 0 in attribute 0.
  std::array<ScreenCell, kLastCol> lineSnapshot_;
  std::array<ScreenCell, kLastCol> scratch_{};
  // The whole picture row of the snapshot, where the picture is wider than the screen.
  std::vector<ScreenCell> rowSnapshot_;
  TabStops tabStops_{};
};

}  // namespace mosaikon
