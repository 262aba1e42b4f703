/*
 * Records the first ending signal in a global that the handler and the class share, since a
 * handler gets no object. As the replaced handlers are kept there too, one EndingSignals may live
 * at a time: a second would save Note as the handler to put back.
 */
#include "platform/ending_signals.h"

#include <signal.h>

#include <array>
#include <iterator>

namespace mosaikon {

namespace {

// What the handler may touch: it is handed nothing else.
struct Record {
  std::atomic<bool> arrived{false};
  std::atomic<int> signal{0};
  std::array<struct sigaction, std::size(kEndingSignals)> previous{};
  std::array<bool, std::size(kEndingSignals)> replaced{};
};
Record gRecord;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the handler sets them");

void PutBack() {
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (gRecord.replaced[i]) sigaction(kEndingSignals[i], &gRecord.previous[i], nullptr);
    // Cleared so that a second call, as from the destructor after EndAsSignalled, changes nothing.
    gRecord.replaced[i] = false;
  }
}

void Note(int sig) {
  int none = 0;
  // Succeeds only while the number is 0: SIGTERM after SIGINT leaves SIGINT.
  gRecord.signal.compare_exchange_strong(none, sig);
  gRecord.arrived.store(true);
}

}  // namespace

EndingSignals::EndingSignals() {
  // Cleared before the handlers go in, or a signal arriving in between would be lost.
  gRecord.arrived.store(false);
  gRecord.signal.store(0);
  struct sigaction note {};
  note.sa_handler = Note;
  sigemptyset(&note.sa_mask);
  note.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    struct sigaction& old = gRecord.previous[i];
    gRecord.replaced[i] = sigaction(kEndingSignals[i], nullptr, &old) == 0 &&
                          old.sa_handler != SIG_IGN &&
                          sigaction(kEndingSignals[i], &note, nullptr) == 0;
  }
}

EndingSignals::~EndingSignals() {
  PutBack();
}

const std::atomic<bool>& EndingSignals::Arrived() {
  return gRecord.arrived;
}

int EndingSignals::Signal() {
  return gRecord.signal.load();
}

void EndingSignals::EndAsSignalled() {
  const int sig = Signal();
  if (sig == 0) return;
  PutBack();
  // Comes after PutBack, which would otherwise overwrite the default action with the earlier
  // handler.
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace mosaikon
