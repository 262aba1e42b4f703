#pragma once
#include <termios.h>

#include <atomic>
#include <string_view>

#include "platform/restore_stack.h"

namespace mosaikon {

// The signals the terminal front end cares about. Ending signals and resizes are only
// recorded by their handlers and taken here, outside them; a crash puts the terminal modes
// and screen back from inside its handler, since nothing runs after it.
class TerminalSignals {
 public:
  // Installs the handlers; each change is pushed on undo. saved is what a crash restores.
  TerminalSignals(RestoreStack& undo, const termios& saved);
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // The bytes a crash writes to put the screen back, from here on.
  void ArmCrashRestore(std::string_view restore);

  // Set by the handler as soon as a signal that ends the program arrives, for work that
  // cannot wait for the next key (a long load) to stop early.
  static const std::atomic<bool>& EndingSoon();
  // While a shell runs, Ctrl-C and Ctrl-\ there are for its programs, not for us.
  static void ShellRunning(bool running);
  // Whether sig ends the program; the one rule the handler and the program share.
  static bool Ends(int sig, bool shellRunning);

  // Becomes readable when a signal arrives, to wake a poll.
  int WakeFd() const { return wakeRead_; }

  // Calls each(signal) for every signal recorded since the last call; no system call when
  // none was.
  template <class F>
  void Drain(F each) {
    if (!Arrived()) return;
    unsigned char buffer[64];
    int n = 0;
    while ((n = ReadPending(buffer, sizeof buffer)) > 0) {
      for (int i = 0; i < n; ++i) each(static_cast<int>(buffer[i]));
    }
  }

 private:
  static bool Arrived();
  int ReadPending(unsigned char* buffer, int size);

  int wakeRead_ = -1;
  int wakeWrite_ = -1;
};

}  // namespace mosaikon
