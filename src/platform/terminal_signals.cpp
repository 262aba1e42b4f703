#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/ending_signals.h"

namespace mosaikon {

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the signal handlers may touch. A handler is handed nothing, so this is the one
// record outside the terminal's owner; the owner fills it and empties it again.
struct SignalRecord {
  volatile sig_atomic_t wakeFd = -1;
  volatile sig_atomic_t shellRunning = 0;
  std::atomic<bool> endingSoon{false};
  // Set after the byte is written, so that a look at it spares the read of an empty pipe.
  volatile sig_atomic_t pending = 0;
  volatile sig_atomic_t crashRestore = 0;
  termios saved{};
  std::array<char, 512> restore{};
  size_t restoreLength = 0;
  std::array<struct sigaction, std::size(kCrashSignals)> previous{};
};
SignalRecord gSignals;
static_assert(std::atomic<bool>::is_always_lock_free, "the handler sets it");

// Only records the signal; the program acts on it when its wait wakes up.
void RecordSignal(int sig) {
  const int savedErrno = errno;
  const int fd = gSignals.wakeFd;
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
    gSignals.pending = 1;
    if (TerminalSignals::Ends(sig, gSignals.shellRunning != 0)) {
      gSignals.endingSoon.store(true, std::memory_order_relaxed);
    }
  }
  errno = savedErrno;
}

// A crash cannot unwind: put the terminal modes and screen back, then die as before.
void RestoreOnCrash(int sig) {
  if (gSignals.crashRestore != 0) {
    gSignals.crashRestore = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &gSignals.saved);
    [[maybe_unused]] const ssize_t n =
        write(STDOUT_FILENO, gSignals.restore.data(), gSignals.restoreLength);
  }
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) {
    if (kCrashSignals[i] == sig) sigaction(sig, &gSignals.previous[i], nullptr);
  }
  raise(sig);
}

}  // namespace

TerminalSignals::TerminalSignals(RestoreStack& undo, const termios& saved) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  undo.Push([this] {
    close(wakeRead_);
    close(wakeWrite_);
  });
  gSignals.saved = saved;
  gSignals.wakeFd = wakeWrite_;
  undo.Push([] {
    gSignals.wakeFd = -1;
    gSignals.crashRestore = 0;
    gSignals.shellRunning = 0;
    gSignals.endingSoon.store(false);
  });

  struct sigaction record {};
  record.sa_handler = RecordSignal;
  sigemptyset(&record.sa_mask);
  record.sa_flags = SA_RESTART;
  for (int sig : kEndingSignals) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    // Started under nohup, a hang-up stays ignored; the terminal's end is then seen as the
    // end of its input, which keeps the picture just the same.
    if (sig == SIGHUP && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &record, nullptr);
    undo.Push([sig, old] { sigaction(sig, &old, nullptr); });
  }
  struct sigaction old {};
  sigaction(SIGWINCH, &record, &old);
  undo.Push([old] { sigaction(SIGWINCH, &old, nullptr); });

  struct sigaction crash {};
  crash.sa_handler = RestoreOnCrash;
  sigemptyset(&crash.sa_mask);
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) {
    sigaction(kCrashSignals[i], &crash, &gSignals.previous[i]);
    undo.Push([i] { sigaction(kCrashSignals[i], &gSignals.previous[i], nullptr); });
  }
}

const std::atomic<bool>& TerminalSignals::EndingSoon() {
  return gSignals.endingSoon;
}

void TerminalSignals::ShellRunning(bool running) {
  gSignals.shellRunning = running ? 1 : 0;
}

bool TerminalSignals::Ends(int sig, bool shellRunning) {
  if (sig == SIGWINCH) return false;
  return !(shellRunning && (sig == SIGINT || sig == SIGQUIT));
}

void TerminalSignals::ArmCrashRestore(std::string_view restore) {
  gSignals.restoreLength = std::min(restore.size(), gSignals.restore.size());
  std::memcpy(gSignals.restore.data(), restore.data(), gSignals.restoreLength);
  gSignals.crashRestore = 1;
}

bool TerminalSignals::Arrived() {
  if (gSignals.pending == 0) return false;
  gSignals.pending = 0;
  return true;
}

int TerminalSignals::ReadPending(unsigned char* buffer, int size) {
  return static_cast<int>(read(wakeRead_, buffer, static_cast<size_t>(size)));
}

}  // namespace mosaikon
