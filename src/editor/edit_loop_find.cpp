/*
 * Asks for a text or a place and moves the cursor to it. The text last asked for stays in
 * lastFind_, so a repeated find needs no prompt, and leaving a prompt keeps both it and the cursor
 * as they were. Matches and places count in picture rows and columns, not screen ones, and
 * ShowCell brings them into view.
 */
#include <string>

#include "editor/edit_loop.h"

namespace mosaikon {

namespace {
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

std::string Place(int row, int col) {
  return std::to_string(row) + "," + std::to_string(col);
}
}  // namespace

void EditLoop::FindCommand(int) {
  NoteCursor();
  const std::optional<FindQuery> query = findPrompts_.AskFind(lastFind_);
  // The repair comes before the test, so the screen is put back after an abandoned prompt too.
  FullRepair();
  if (!query) return;
  lastFind_ = *query;
  // A new text may match at the cursor's own cell.
  FindFromCursor(SearchWay::Forward, SearchStart::Here);
}

void EditLoop::FindNextCommand(int) {
  if (lastFind_.text.empty()) {
    FindCommand(0);
    return;
  }
  // Starting beyond the cursor's cell keeps the search from giving again the match the cursor
  // stands on.
  FindFromCursor(SearchWay::Forward, SearchStart::Beyond);
}

void EditLoop::FindPreviousCommand(int) {
  if (lastFind_.text.empty()) {
    // FindCommand would search forward, so the first text is asked for here and searched backward.
    NoteCursor();
    const std::optional<FindQuery> query = findPrompts_.AskFind(lastFind_);
    FullRepair();
    if (!query) return;
    lastFind_ = *query;
    FindFromCursor(SearchWay::Backward, SearchStart::Here);
    return;
  }
  FindFromCursor(SearchWay::Backward, SearchStart::Beyond);
}

void EditLoop::FindFromCursor(SearchWay way, SearchStart from) {
  PictureView& view = commands_.files.View();
  const std::optional<TextMatch> found =
      FindText(view.Current().Grid(), lastFind_.text, view.PictureRow(text_.Row()),
               view.PictureCol(text_.Col()), way, lastFind_.letters, from);
  if (!found) {
    NoteCursor();
    if (!state_.MacroPlaying) NoticeUntilKey("Not found: " + Quoted(lastFind_.text));
    return;
  }
  text_.ShowCell(found->row, found->col, TextEditing::CellInView::Middle);
  if (found->wrapped && !state_.MacroPlaying) {
    // Noted only after ShowCell has moved the cursor, so the place noted is the match.
    NoteCursor();
    const bool forward = way == SearchWay::Forward;
    NoticeUntilKey(std::string(forward ? "Past the end, on from the top: "
                                       : "Past the start, on from the end: ") +
                   Quoted(lastFind_.text) + " at " + Place(found->row, found->col));
  }
}

void EditLoop::GoToCommand(int) {
  NoteCursor();
  PictureView& view = commands_.files.View();
  const std::optional<std::string> typed = findPrompts_.AskGoTo(view.Height(), view.Width());
  FullRepair();
  if (!typed || typed->empty()) return;
  const std::optional<GoToPlace> place = ParseGoTo(*typed);
  std::string problem;
  // The first test that fails gives the message, and the later ones may read place because the
  // first has ruled out an empty one. With 100 rows, 312,40 is refused for its row and the column
  // is not looked at.
  if (!place) {
    problem = "Go to " + Quoted(*typed) + "? A row, or a row and a column: 312 or 312,40";
  } else if (place->row < 1 || place->row > view.Height()) {
    problem = "No row " + std::to_string(place->row) + ": the picture has rows 1-" +
              std::to_string(view.Height());
  } else if (place->col && (*place->col < 1 || *place->col > view.Width())) {
    problem = "No column " + std::to_string(*place->col) + ": the picture has columns 1-" +
              std::to_string(view.Width());
  }
  if (!problem.empty()) {
    if (!state_.MacroPlaying) NoticeUntilKey(problem);
    return;
  }
  // A row alone keeps the cursor's column, so the view does not jump sideways.
  text_.ShowCell(place->row, place->col.value_or(view.PictureCol(text_.Col())),
                 TextEditing::CellInView::Middle);
}

}  // namespace mosaikon
