#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/palette.h"
#include "platform/terminfo_keys.h"

namespace mosaikon {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the signal handlers may touch. A handler is handed nothing, so this is the one
// record outside the terminal's owner; the owner fills it and empties it again.
struct SignalRecord {
  volatile sig_atomic_t wakeFd = -1;
  volatile sig_atomic_t crashRestore = 0;
  termios saved{};
  std::array<char, 512> restore{};
  size_t restoreLength = 0;
  std::array<struct sigaction, std::size(kCrashSignals)> previous{};
};
SignalRecord gSignals;

// Only records the signal; the program acts on it when its wait wakes up.
void RecordSignal(int sig) {
  const int savedErrno = errno;
  const int fd = gSignals.wakeFd;
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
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

// Changes made to the terminal, undone in reverse order, also when set-up fails halfway.
class UndoStack {
 public:
  UndoStack() { steps_.reserve(16); }
  UndoStack(const UndoStack&) = delete;
  UndoStack& operator=(const UndoStack&) = delete;
  ~UndoStack() {
    while (!steps_.empty()) {
      auto step = std::move(steps_.back());
      steps_.pop_back();
      step();
    }
  }
  void Push(std::function<void()> step) { steps_.push_back(std::move(step)); }

 private:
  std::vector<std::function<void()>> steps_;
};

std::optional<std::string> Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::nullopt;
  return std::string(value);
}

// Terminfo padding ("$<5>") is for curses' output routines, not for a raw write.
std::string WithoutPadding(std::string s) {
  for (size_t at = s.find("$<"); at != std::string::npos; at = s.find("$<", at)) {
    const size_t end = s.find('>', at);
    if (end == std::string::npos) break;
    s.erase(at, end - at + 1);
  }
  return s;
}

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; nothing left to tell it
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

KeyDecoder::Millis Now() {
  return std::chrono::duration_cast<KeyDecoder::Millis>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// DECSCUSR shapes: blinking, like the PC's hardware cursor.
constexpr int kBlockShape = 1;
constexpr int kUnderlineShape = 3;

}  // namespace

struct TerminalFrontEnd::Impl {
  Impl();

  void InstallSignalHandlers();
  void ChooseLocale();
  void StartCurses();
  void PrepareCursorShapes();
  void ArmCrashRestore();

  void TakeSignals();
  void Pump(int timeoutMs);
  void ReadInput();
  int Timeout() const;
  void WaitForKey();
  bool Usable() const { return LINES >= kScreenRows && COLS >= kScreenCols; }

  void ApplyNewSize();
  void Draw();
  void DrawTooSmall();
  void PutCell(int row, int col, ScreenCell cell);
  void SendCursorShape(int shape);
  void RunShell(const std::string& program);

  // Declared first, so that it is destroyed last, after everything that uses the terminal.
  UndoStack undo;
  termios saved{};
  int wakeRead = -1;
  int wakeWrite = -1;
  SCREEN* curses = nullptr;
  bool utf8Input = true;
  int colours = 0;
  int pairs = 0;
  std::array<bool, 257> pairReady{};  // 16 x 16 with iCE colours
  std::string shapeFormat;  // Ss, or empty for the xterm sequence
  std::string shapeReset;
  bool canShape = false;
  int lastShape = 0;
  bool shapeSent = false;
  std::optional<KeyTable> table;
  std::optional<KeyDecoder> decoder;
  const Screen* screen = nullptr;
  bool resized = true;
  bool tooSmall = false;
  bool inShell = false;
  int endingSignal = 0;
};

TerminalFrontEnd::Impl::Impl() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw TerminalUnavailable("its standard input and output must be a terminal");
  }
  if (tcgetattr(STDIN_FILENO, &saved) != 0) throw TerminalUnavailable("cannot read terminal modes");
  undo.Push([this] { tcsetattr(STDIN_FILENO, TCSADRAIN, &saved); });

  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  wakeRead = fds[0];
  wakeWrite = fds[1];
  undo.Push([this] {
    close(wakeRead);
    close(wakeWrite);
  });
  gSignals.saved = saved;
  gSignals.wakeFd = wakeWrite;
  undo.Push([] {
    gSignals.wakeFd = -1;
    gSignals.crashRestore = 0;
  });
  // Before curses starts, so that it leaves these signals to us.
  InstallSignalHandlers();
  ChooseLocale();
  StartCurses();
  PrepareCursorShapes();
  ArmCrashRestore();
  table.emplace(BuildKeyTable(CurrentTerminfoKeys()));
  decoder.emplace(*table, utf8Input);
}

void TerminalFrontEnd::Impl::InstallSignalHandlers() {
  struct sigaction record {};
  record.sa_handler = RecordSignal;
  sigemptyset(&record.sa_mask);
  record.sa_flags = SA_RESTART;
  for (int sig : kEndingSignals) {
    struct sigaction old {};
    sigaction(sig, &record, &old);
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
  if (has_colors()) {
    start_color();
    colours = COLORS;
    pairs = COLOR_PAIRS;
  }
}

void TerminalFrontEnd::Impl::PrepareCursorShapes() {
  const char* term = std::getenv("TERM");
  const std::string_view name = term != nullptr ? term : "";
  const bool xtermFamily =
      name.starts_with("xterm") || name.starts_with("tmux") || name.starts_with("screen");
  if (auto ss = Capability("Ss")) {
    shapeFormat = *ss;
    canShape = true;
  } else {
    canShape = xtermFamily;
  }
  if (!canShape) return;
  shapeReset = WithoutPadding(Capability("Se").value_or("\x1b[0 q"));
  // The user's own shape goes back before curses leaves the screen.
  undo.Push([this] {
    if (shapeSent) {
      std::fflush(stdout);
      WriteAll(shapeReset);
    }
  });
}

void TerminalFrontEnd::Impl::ArmCrashRestore() {
  std::string restore;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    if (auto s = Capability(cap)) restore += WithoutPadding(*s);
  }
  if (canShape) restore += shapeReset;
  gSignals.restoreLength = std::min(restore.size(), gSignals.restore.size());
  std::memcpy(gSignals.restore.data(), restore.data(), gSignals.restoreLength);
  gSignals.crashRestore = 1;
}

void TerminalFrontEnd::Impl::TakeSignals() {
  unsigned char buffer[64];
  ssize_t n = 0;
  while ((n = read(wakeRead, buffer, sizeof buffer)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      const int sig = buffer[i];
      if (sig == SIGWINCH) {
        resized = true;
      } else if (inShell && (sig == SIGINT || sig == SIGQUIT)) {
        // Ctrl-C at the shell is for the programs run there, not for us.
      } else if (endingSignal == 0) {
        endingSignal = sig;
      }
    }
  }
  if (endingSignal != 0 && !inShell) throw TerminalSignal(endingSignal);
}

void TerminalFrontEnd::Impl::ReadInput() {
  char buffer[512];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n > 0) {
    decoder->Push(std::string_view(buffer, static_cast<size_t>(n)), Now());
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    throw InputClosed();  // end of input, or the terminal hung up
  }
}

void TerminalFrontEnd::Impl::Pump(int timeoutMs) {
  TakeSignals();
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead, POLLIN, 0}};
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

void TerminalFrontEnd::Impl::WaitForKey() {
  Pump(0);
  for (;;) {
    if (resized) ApplyNewSize();
    if (!Usable()) {
      // Keys pressed at a screen the user cannot see do nothing.
      while (decoder->HasKey()) decoder->Take();
    } else if (decoder->HasKey()) {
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
  erase();
  clearok(curscr, TRUE);
}

void TerminalFrontEnd::Impl::DrawTooSmall() {
  tooSmall = true;
  erase();
  curs_set(0);
  const std::string text = "Mosaikon needs a terminal of at least " + std::to_string(kScreenCols) +
                           " x " + std::to_string(kScreenRows) + " characters; this one is " +
                           std::to_string(COLS) + " x " + std::to_string(LINES) +
                           ". Please make it larger.";
  // Wrapped at spaces to the width there is.
  int row = 0;
  size_t at = 0;
  const auto width = static_cast<size_t>(std::max(COLS, 1));
  while (at < text.size() && row < LINES) {
    size_t len = std::min(width, text.size() - at);
    if (at + len < text.size()) {
      const size_t space = text.rfind(' ', at + len);
      if (space != std::string::npos && space > at) len = space - at;
    }
    mvaddnstr(row++, 0, text.c_str() + at, static_cast<int>(len));
    at += len;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalFrontEnd::Impl::PutCell(int row, int col, ScreenCell cell) {
  const int fg = cell.attr & 0x0F;
  // iCE colours: the blink bit is the background's intensity instead.
  const bool ice = screen != nullptr && screen->Video().iceColours;
  const int bg = (cell.attr >> 4) & (ice ? 0x0F : 0x07);
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (colours >= 8) {
    const TerminalColour f = ColourFor(fg, colours);
    const TerminalColour b = ColourFor(colours >= 16 ? bg : bg & 7, colours);
    // 16 x 16 pairs at most; eight colours need only 8 x 8, brightness being bold.
    const int index = colours >= 16 ? 1 + fg + 16 * bg : 1 + (fg & 7) + 8 * (bg & 7);
    if (index < pairs) {
      if (!pairReady[static_cast<size_t>(index)]) {
        init_pair(static_cast<short>(index), static_cast<short>(f.index),
                  static_cast<short>(b.index));
        pairReady[static_cast<size_t>(index)] = true;
      }
      pair = static_cast<short>(index);
    }
    if (f.bright) attrs |= A_BOLD;
  } else if (bg != 0) {
    attrs |= A_REVERSE;
  }
  if (!ice && (cell.attr & 0x80) != 0) attrs |= A_BLINK;
  const wchar_t text[2] = {static_cast<wchar_t>(Cp437Glyph(cell.ch)), L'\0'};
  cchar_t cc{};
  setcchar(&cc, text, attrs, pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot move on) but is written.
  mvwadd_wch(stdscr, row, col, &cc);
}

void TerminalFrontEnd::Impl::Draw() {
  if (!Usable()) {
    DrawTooSmall();
    return;
  }
  if (tooSmall) {
    erase();
    tooSmall = false;
  }
  if (screen == nullptr) {
    wnoutrefresh(stdscr);
    doupdate();
    return;
  }
  const Screen::Page& cells = screen->Cells();
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      PutCell(r, c, cells[static_cast<size_t>(r * kScreenCols + c)]);
    }
  }
  const int row = std::clamp(screen->CursorRow(), 1, kScreenRows) - 1;
  const int col = std::clamp(screen->CursorCol(), 1, kScreenCols) - 1;
  wmove(stdscr, row, col);
  const bool hidden = screen->CursorHidden();
  if (hidden) curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
  if (hidden) return;
  curs_set(1);
  const bool block = screen->GetCursorShape() == screen->Video().fullBlockShape;
  SendCursorShape(block ? kBlockShape : kUnderlineShape);
}

void TerminalFrontEnd::Impl::SendCursorShape(int shape) {
  if (!canShape || shape == lastShape) return;
  std::string sequence = "\x1b[" + std::to_string(shape) + " q";
  if (!shapeFormat.empty()) {
    const char* expanded = tiparm(shapeFormat.c_str(), shape);
    if (expanded == nullptr) return;
    sequence = WithoutPadding(expanded);
  }
  std::fflush(stdout);
  WriteAll(sequence);
  lastShape = shape;
  shapeSent = true;
}

void TerminalFrontEnd::Impl::RunShell(const std::string& program) {
  if (shapeSent) {
    std::fflush(stdout);
    WriteAll(shapeReset);
    lastShape = 0;
  }
  def_prog_mode();
  endwin();
  // The shell gets the normal screen: the lines put up for it above the cursor go there too.
  if (screen != nullptr) {
    std::string intro;
    for (int row = 1; row < screen->CursorRow() && row <= kScreenRows; ++row) {
      std::string line = screen->ReadText(row, 1, kScreenCols);
      line.erase(line.find_last_not_of(' ') + 1);
      intro += Cp437ToUtf8(line) + "\r\n";
    }
    WriteAll(intro);
  }
  inShell = true;
  RunProgramAndWait(program);
  TakeSignals();
  inShell = false;
  reset_prog_mode();
  decoder->DropPending();
  // The size may have changed meanwhile; either way everything is drawn anew.
  resized = true;
  ApplyNewSize();
  Draw();
}

TerminalFrontEnd::TerminalFrontEnd() : impl_(std::make_unique<Impl>()) {}

TerminalFrontEnd::~TerminalFrontEnd() = default;

void TerminalFrontEnd::Show(const Screen& screen) {
  impl_->screen = &screen;
}

bool TerminalFrontEnd::KeyReady() {
  impl_->Pump(0);
  if (impl_->resized) impl_->ApplyNewSize();
  return impl_->decoder->HasKey() && impl_->Usable();
}

void TerminalFrontEnd::WaitKey() {
  impl_->WaitForKey();
}

KeyCode TerminalFrontEnd::ReadKey() {
  impl_->WaitForKey();
  return impl_->decoder->Take();
}

void TerminalFrontEnd::RunShell(const std::string& program) {
  impl_->RunShell(program);
}

}  // namespace mosaikon
