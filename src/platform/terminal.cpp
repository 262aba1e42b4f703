#include "platform/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "platform/cursor_shape.h"
#include "platform/key_decoder.h"
#include "platform/restore_stack.h"
#include "platform/screen_painter.h"
#include "platform/shell_hand_over.h"
#include "platform/terminal_output.h"
#include "platform/terminal_signals.h"
#include "platform/terminfo_keys.h"

namespace mosaikon {

namespace {

KeyDecoder::Millis Now() {
  return std::chrono::duration_cast<KeyDecoder::Millis>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

struct TerminalFrontEnd::Impl {
  explicit Impl(const TerminalOptions& options);

  void ChooseLocale();
  void StartCurses();
  void ArmCrashRestore();
  static bool XtermLike();
  void AskForAltAsEscape();
  static constexpr const char* kAltModeBack = "\x1b[?1036r";
  static bool ReportsMouse();
  void AskForMouse();
  // Button and drag reports (1002) in the SGR form (1006), and back off.
  static constexpr const char* kMouseOn = "\x1b[?1002h\x1b[?1006h";
  static constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l";

  void TakeSignals();
  void Pump(int timeoutMs);
  void ReadInput();
  int Timeout() const;
  void WaitForKey();
  bool KeyWaiting();

  void SiftKeysWhileTooSmall();
  bool HasKey() const { return !passed.empty() || decoder->HasKey(); }
  KeyCode TakeKey();

  void ApplyNewSize();
  void Draw() {
    std::optional<PalettePanel> panel;
    if (palette) panel = palette();
    const PalettePanel* shownPanel = panel ? &*panel : nullptr;
    if (!rowsBelow) {
      painter->Draw(screen, *cursor, shownPanel);
      return;
    }
    painter->Draw(
        screen, *cursor, shownPanel,
        rowsBelow(ScreenPainter::LinesBelow(), ScreenPainter::ColsRight(panel.has_value())));
  }
  void RunShell(const std::string& program);

  termios saved{};
  std::optional<TerminalSignals> signals;
  SCREEN* curses = nullptr;
  bool utf8Input = true;
  std::optional<ScreenPainter> painter;
  std::optional<CursorShape> cursor;
  std::optional<KeyTable> table;
  std::optional<KeyDecoder> decoder;
  std::string input;
  // Keys let through while the terminal is too small, and which of the way out's answers
  // the next one is.
  std::deque<KeyCode> passed;
  enum class Passing { None, QuitBox, UnsavedQuestion } passing = Passing::None;
  const Screen* screen = nullptr;
  std::function<PalettePanel()> palette;
  std::function<RowsBelow(int, int)> rowsBelow;
  bool resized = true;
  bool inShell = false;
  int endingSignal = 0;
  bool mouse = false;
  MouseEvent lastMouse;
  // Declared last, so that it is destroyed first: its steps use the members above (the
  // saved modes, the signals' pipe, curses, the painter's and the cursor's strings), which
  // must still be there when they run.
  RestoreStack undo;
};

TerminalFrontEnd::Impl::Impl(const TerminalOptions& options) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw TerminalUnavailable("its standard input and output must be a terminal");
  }
  if (tcgetattr(STDIN_FILENO, &saved) != 0) throw TerminalUnavailable("cannot read terminal modes");
  undo.Push([this] { tcsetattr(STDIN_FILENO, TCSADRAIN, &saved); });
  // Before curses starts, so that it leaves these signals to us.
  signals.emplace(undo, saved);
  ChooseLocale();
  StartCurses();
  if (!Capability("cup")) {
    const char* term = std::getenv("TERM");
    throw TerminalUnavailable(std::string("the terminal type \"") + (term ? term : "") +
                              "\" cannot place the cursor; a full-screen terminal is needed");
  }
  AskForAltAsEscape();
  if (options.mouse) AskForMouse();
  painter.emplace(undo);
  cursor.emplace(undo);
  ArmCrashRestore();
  table.emplace(BuildKeyTable(CurrentTerminfoKeys()));
  decoder.emplace(*table, utf8Input);
}

void TerminalFrontEnd::Impl::ChooseLocale() {
  setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  utf8Input = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  // The glyphs are Unicode characters: without a UTF-8 locale curses cannot send them.
  if (!utf8Input) setlocale(LC_CTYPE, "C.UTF-8");
}

void TerminalFrontEnd::Impl::StartCurses() {
  curses = newterm(nullptr, stdout, stdin);
  if (curses == nullptr) {
    const char* term = std::getenv("TERM");
    throw TerminalUnavailable(std::string("the terminal type \"") + (term ? term : "") +
                              "\" is not known here");
  }
  undo.Push([this] {
    endwin();
    delscreen(curses);
  });
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  // Keys are read byte by byte, untranslated: Enter is CR, Ctrl-J is LF, Ctrl-S and Ctrl-Q
  // are keys rather than flow control.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | ISTRIP | IXON);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();
}

bool TerminalFrontEnd::Impl::XtermLike() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term).starts_with("xterm");
}

void TerminalFrontEnd::Impl::AskForAltAsEscape() {
  if (!XtermLike()) return;
  // Alt as an Esc prefix (what metaSendsEscape sets), so that Alt-A is Alt-A and not an
  // accented letter. The user's own setting is saved first and given back at the end.
  WriteAll("\x1b[?1036s\x1b[?1036h");
  undo.Push([] { WriteAll(kAltModeBack); });
}

bool TerminalFrontEnd::Impl::ReportsMouse() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  const std::string_view name(term);
  for (std::string_view kind : {"xterm", "tmux", "screen", "rxvt"}) {
    if (name.starts_with(kind)) return true;
  }
  // Any other whose description has a mouse key string.
  return Capability("kmous").has_value();
}

void TerminalFrontEnd::Impl::AskForMouse() {
  if (!ReportsMouse()) return;
  WriteAll(kMouseOn);
  mouse = true;
  undo.Push([] { WriteAll(kMouseOff); });
}

void TerminalFrontEnd::Impl::ArmCrashRestore() {
  std::string restore;
  if (mouse) restore += kMouseOff;
  if (XtermLike()) restore += kAltModeBack;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    if (auto s = Capability(cap)) restore += WithoutPadding(*s);
  }
  restore += cursor->ResetSequence();
  signals->ArmCrashRestore(restore);
}

void TerminalFrontEnd::Impl::TakeSignals() {
  signals->Drain([this](int sig) {
    if (sig == SIGWINCH) {
      resized = true;
    } else if (TerminalSignals::Ends(sig, inShell) && endingSignal == 0) {
      endingSignal = sig;
    }
  });
  if (endingSignal != 0 && !inShell) throw TerminalSignal(endingSignal);
}

void TerminalFrontEnd::Impl::ReadInput() {
  // Large, so that a paste comes in with few reads.
  static constexpr size_t kReadBytes = 16384;
  if (input.size() < kReadBytes) input.resize(kReadBytes);
  const ssize_t n = read(STDIN_FILENO, input.data(), input.size());
  if (n > 0) {
    decoder->Push(std::string_view(input.data(), static_cast<size_t>(n)), Now());
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    throw InputClosed();  // end of input, or the terminal hung up
  }
}

void TerminalFrontEnd::Impl::Pump(int timeoutMs) {
  TakeSignals();
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals->WakeFd(), POLLIN, 0}};
  const int ready = poll(fds, 2, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR) throw InputClosed();
  } else if ((fds[0].revents & POLLIN) != 0) {
    ReadInput();
  } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    throw InputClosed();
  }
  TakeSignals();
  decoder->Advance(Now());
}

int TerminalFrontEnd::Impl::Timeout() const {
  const auto deadline = decoder->Deadline();
  if (!deadline) return -1;  // nothing pending: sleep until something happens
  const auto left = (*deadline - Now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

bool TerminalFrontEnd::Impl::KeyWaiting() {
  // Keys already decoded are taken without asking the terminal again: a paste goes at
  // the pace of the editor. Signals are still looked at, which costs no system call.
  TakeSignals();
  if (!passed.empty()) return true;
  return decoder->HasKey() && !resized && painter->Usable();
}

void TerminalFrontEnd::Impl::SiftKeysWhileTooSmall() {
  // Keys pressed at a screen the user cannot see do nothing, but for the way out: Alt-X,
  // the key after it, which answers the quit box, and after a Yes the one that answers the
  // question about unsaved changes.
  while (decoder->HasKey()) {
    const KeyCode key = decoder->Take();
    if (key == key::Mouse) continue;  // a click answers nothing
    if (key == key::AltX) {
      passed.push_back(key);
      passing = Passing::QuitBox;
    } else if (passing == Passing::QuitBox) {
      passed.push_back(key);
      const bool yes = key == key::Enter || key == 'y' || key == 'Y';
      passing = yes ? Passing::UnsavedQuestion : Passing::None;
    } else if (passing == Passing::UnsavedQuestion) {
      passed.push_back(key);
      passing = Passing::None;
    }
  }
}

KeyCode TerminalFrontEnd::Impl::TakeKey() {
  if (!passed.empty()) {
    const KeyCode key = passed.front();
    passed.pop_front();
    return key;
  }
  passing = Passing::None;
  const KeyCode key = decoder->Take();
  if (key == key::Mouse) lastMouse = painter->ScreenMouse(decoder->LastMouse());
  return key;
}

void TerminalFrontEnd::Impl::WaitForKey() {
  if (KeyWaiting()) return;
  Pump(0);
  for (;;) {
    if (resized) ApplyNewSize();
    if (!painter->Usable()) {
      SiftKeysWhileTooSmall();
      if (!passed.empty()) return;
    } else if (HasKey()) {
      return;
    }
    Draw();
    Pump(Timeout());
  }
}

void TerminalFrontEnd::Impl::ApplyNewSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  resized = false;
  painter->Invalidate();
}

void TerminalFrontEnd::Impl::RunShell(const std::string& program) {
  cursor->PutUsersBack();
  // The shell's own programs get the terminal's selection back.
  if (mouse) WriteAll(kMouseOff);
  inShell = true;
  TerminalSignals::ShellRunning(true);
  ShellHandOver(screen).Run(program);
  TakeSignals();
  TerminalSignals::ShellRunning(false);
  inShell = false;
  decoder->DropPending();
  if (mouse) WriteAll(kMouseOn);
  // The size may have changed meanwhile; either way everything is drawn anew.
  resized = true;
  ApplyNewSize();
  Draw();
}

TerminalFrontEnd::TerminalFrontEnd(const TerminalOptions& options)
    : impl_(std::make_unique<Impl>(options)) {}

TerminalFrontEnd::~TerminalFrontEnd() = default;

const std::atomic<bool>& TerminalFrontEnd::EndingSoon() const {
  return TerminalSignals::EndingSoon();
}

void TerminalFrontEnd::Show(Shown shown) {
  impl_->screen = &shown.screen;
  impl_->palette = std::move(shown.palette);
  impl_->rowsBelow = std::move(shown.around);
}

bool TerminalFrontEnd::KeyReady() {
  if (impl_->KeyWaiting()) return true;
  impl_->Pump(0);
  if (impl_->resized) impl_->ApplyNewSize();
  if (!impl_->painter->Usable()) impl_->SiftKeysWhileTooSmall();
  return !impl_->passed.empty() || (impl_->decoder->HasKey() && impl_->painter->Usable());
}

void TerminalFrontEnd::WaitKey() {
  impl_->WaitForKey();
}

KeyCode TerminalFrontEnd::ReadKey() {
  impl_->WaitForKey();
  return impl_->TakeKey();
}

size_t TerminalFrontEnd::TakeCharacters(std::span<KeyCode> out, const std::bitset<256>& chars) {
  // Only keys decoded already, at a screen that can be seen, as a wait would give them.
  if (!impl_->KeyWaiting() || !impl_->passed.empty()) return 0;
  KeyDecoder& decoder = *impl_->decoder;
  size_t n = 0;
  while (n < out.size() && decoder.HasKey() && decoder.Front() < chars.size() &&
         chars[decoder.Front()]) {
    out[n++] = decoder.Take();
  }
  if (n > 0) impl_->passing = Impl::Passing::None;
  return n;
}

MouseEvent TerminalFrontEnd::LastMouse() const {
  return impl_->lastMouse;
}

void TerminalFrontEnd::RunShell(const std::string& program) {
  impl_->RunShell(program);
}

}  // namespace mosaikon
