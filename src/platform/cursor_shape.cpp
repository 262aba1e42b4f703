/*
 * Sends the cursor's shape to the terminal and remembers the last one sent, so that repeated calls
 * cost nothing. The constructor settles whether shapes can be sent and what undoes them; Show and
 * PutUsersBack rely on that.
 */
#include "platform/cursor_shape.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

#include "platform/terminal_output.h"

namespace mosaikon {

namespace {

// DECSCUSR shapes: blinking, like the PC's hardware cursor.
constexpr int kBlockShape = 1;
constexpr int kUnderlineShape = 3;

}  // namespace

CursorShape::CursorShape(RestoreStack& undo) {
  const char* term = std::getenv("TERM");
  const std::string_view name = term != nullptr ? term : "";
  const bool xtermFamily =
      name.starts_with("xterm") || name.starts_with("tmux") || name.starts_with("screen");
  if (auto ss = Capability("Ss")) {
    format_ = *ss;
    canShape_ = true;
  } else {
    canShape_ = xtermFamily;
  }
  if (!canShape_) return;
  reset_ = WithoutPadding(Capability("Se").value_or("\x1b[0 q"));
  // The user's own shape goes back before curses leaves the screen.
  undo.Push([this] {
    // This runs later through this, so the object has to live until undo has run.
    if (sent_) {
      std::fflush(stdout);
      WriteAll(reset_);
    }
  });
}

void CursorShape::Show(bool block) {
  const int shape = block ? kBlockShape : kUnderlineShape;
  if (!canShape_ || shape == last_) return;
  std::string sequence = "\x1b[" + std::to_string(shape) + " q";
  if (!format_.empty()) {
    const char* expanded = tiparm(format_.c_str(), shape);
    // last_ is still the old shape here, so the next Show tries again.
    if (expanded == nullptr) return;
    sequence = WithoutPadding(expanded);
  }
  std::fflush(stdout);
  WriteAll(sequence);
  last_ = shape;
  sent_ = true;
}

void CursorShape::PutUsersBack() {
  if (!sent_) return;
  std::fflush(stdout);
  WriteAll(reset_);
  // Zero matches neither shape, so the next Show sends; sent_ stays true and the reset on exit
  // still happens.
  last_ = 0;
}

}  // namespace mosaikon
