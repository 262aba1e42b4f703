#pragma once
#include <string>

#include "platform/restore_stack.h"

namespace mosaikon {

// The cursor's shape, sent with DECSCUSR where the terminal's description offers it (or
// where an xterm-style terminal takes it anyway). The user's own shape goes back on exit.
class CursorShape {
 public:
  // Reads the description; needs curses started. The user's shape goes back when undo runs.
  explicit CursorShape(RestoreStack& undo);
  CursorShape(const CursorShape&) = delete;
  CursorShape& operator=(const CursorShape&) = delete;

  // Block for insert mode, underline otherwise; nothing is sent for the shape already shown.
  void Show(bool block);
  // Puts the user's shape back for a while (the shell); the next Show sends again.
  void PutUsersBack();
  // What puts the user's shape back, for the crash restore; empty where nothing was sent.
  const std::string& ResetSequence() const { return canShape_ ? reset_ : empty_; }

 private:
  std::string format_;  // Ss, or empty for the xterm sequence
  std::string reset_;
  std::string empty_;
  bool canShape_ = false;
  int last_ = 0;
  bool sent_ = false;
};

}  // namespace mosaikon
