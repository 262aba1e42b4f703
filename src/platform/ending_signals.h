#pragma once
#include <signal.h>

#include <atomic>

namespace mosaikon {

// The signals that end the program when nothing is done about them.
inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// For work without a terminal (convert): while this lives, the signals that end the program
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT) are only recorded, so that the file being written is
// finished or taken away before the program ends. One that was ignored at start (under
// nohup, or in the background) stays ignored. The handlers it replaced come back when it
// goes.
class EndingSignals {
 public:
  EndingSignals();
  ~EndingSignals();
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

  // Set as soon as one arrives.
  static const std::atomic<bool>& Arrived();
  // The first that arrived, or 0.
  static int Signal();
  // Ends the program as the signal that arrived would have, once the handlers are back;
  // returns when none did.
  void EndAsSignalled();
};

}  // namespace mosaikon
