// Drives the real binary in a pseudo-terminal of 80 x 25, and a trivial curses program as
// its peer in the same run: CPU and bytes per typed character, a paste, start-up, idle
// CPU, peak memory, and the bytes of the redraw after loading a busy picture, held
// against the fewest bytes that draw the same cells in 256 colours; Alt-I and Alt-Y also
// against the peer with that picture drawn on its screen.
//
//   pty_bench MOSAIKON TRIVIAL_CURSES [runs] [PICTURE]
//
// Without a picture, one is made with every cell in colours of its own.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_streams.h"
#include "files/avatar_interpreter.h"
#include "files/byte_stream.h"
#include "platform/cp437.h"
#include "platform/palette.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

struct Child {
  pid_t pid = -1;
  int fd = -1;
  Clock::time_point started;
};

Child Start(const std::vector<std::string>& argv, const std::string& dir = "") {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.started = Clock::now();
  child.pid = forkpty(&child.fd, nullptr, nullptr, &size);
  if (child.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  if (child.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  return child;
}

// Reads the output until none has come for quiet; the bytes read and when the last came.
size_t Drain(const Child& c, milliseconds quiet, Clock::time_point* last = nullptr,
             milliseconds firstWait = milliseconds(3000), std::string* keep = nullptr) {
  size_t total = 0;
  char buffer[65536];
  milliseconds wait = firstWait;
  for (;;) {
    pollfd p{c.fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) break;
    const ssize_t n = read(c.fd, buffer, sizeof buffer);
    if (n <= 0) break;
    total += static_cast<size_t>(n);
    if (keep) keep->append(buffer, static_cast<size_t>(n));
    if (last) *last = Clock::now();
    wait = quiet;
  }
  return total;
}

// Writes bytes while taking the output, so that neither side blocks the other.
size_t WriteAll(const Child& c, const std::string& bytes) {
  size_t sent = 0;
  size_t got = 0;
  char buffer[65536];
  while (sent < bytes.size()) {
    pollfd p{c.fd, POLLIN | POLLOUT, 0};
    poll(&p, 1, 1000);
    if (p.revents & POLLIN) {
      const ssize_t n = read(c.fd, buffer, sizeof buffer);
      if (n > 0) got += static_cast<size_t>(n);
    }
    if (p.revents & POLLOUT) {
      const ssize_t n = write(c.fd, bytes.data() + sent, bytes.size() - sent);
      if (n > 0) sent += static_cast<size_t>(n);
    }
    if (p.revents & (POLLHUP | POLLERR)) break;
  }
  return got;
}

// Nanoseconds the process has run on a CPU so far.
long long CpuNs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  in >> ns;
  return ns;
}

long PeakKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

void Stop(Child& c) {
  kill(c.pid, SIGTERM);
  Drain(c, milliseconds(50), nullptr, milliseconds(200));
  waitpid(c.pid, nullptr, 0);
  close(c.fd);
}

struct Figures {
  double startup = 0;    // seconds to the first frame
  double cpuPerKey = 0;  // ms
  double bytesPerKey = 0;
  double pasteRate = 0;     // keys a second
  double pasteCpuRate = 0;  // keys a second of the program's own CPU time
  double idleTicks = 0;     // clock ticks of CPU in 5 s doing nothing
  long peakKb = 0;
  size_t redrawBytes = 0;
  double insertBytes = 0;  // Alt-I on the busy picture (the peer: curses insertln)
  double deleteBytes = 0;  // Alt-Y (deleteln)
  double insertMs = 0;     // and the CPU of each
  double deleteMs = 0;
  double steadyMs = 0;  // Alt-I and Alt-Y by turns, each sent once the last was taken
};

constexpr int kTyped = 300;
constexpr int kPaste = 100000;
const std::string kLeft = "\x1bOD";

// Types kTyped characters one at a time, each after the screen has answered the last, then
// steps back over them; only the characters count.
void Typing(Child& c, Figures& f) {
  long long cpu = 0;
  size_t bytes = 0;
  for (int done = 0; done < kTyped;) {
    for (int i = 0; i < 30; ++i, ++done) {
      const long long before = CpuNs(c.pid);
      const char ch = static_cast<char>('a' + done % 26);
      if (write(c.fd, &ch, 1) != 1) return;
      std::string seen;
      bytes += Drain(c, milliseconds(3), nullptr, milliseconds(3000), &seen);
      cpu += CpuNs(c.pid) - before;
      // PTY_BENCH_SHOW=1 shows what the terminal got for the first few characters.
      if (done < 3 && std::getenv("PTY_BENCH_SHOW")) {
        std::string shown;
        for (unsigned char b : seen)
          shown += b == 0x1b ? std::string("\\e") : std::string(1, static_cast<char>(b));
        std::fprintf(stderr, "%s\n", shown.c_str());
      }
    }
    for (int i = 0; i < 30; ++i) {
      if (write(c.fd, kLeft.data(), kLeft.size()) < 0) return;
      Drain(c, milliseconds(3));
    }
  }
  f.cpuPerKey = static_cast<double>(cpu) / kTyped / 1e6;
  f.bytesPerKey = static_cast<double>(bytes) / kTyped;
}

void Paste(Child& c, Figures& f) {
  const std::string text(kPaste, 'x');
  Clock::time_point last = Clock::now();
  const long long cpu = CpuNs(c.pid);
  const Clock::time_point start = Clock::now();
  WriteAll(c, text);
  last = Clock::now();
  Drain(c, milliseconds(300), &last);
  f.pasteRate = kPaste / Seconds(last - start);
  f.pasteCpuRate = kPaste / (static_cast<double>(CpuNs(c.pid) - cpu) / 1e9);
}

void Idle(Child& c, Figures& f) {
  const long long before = CpuNs(c.pid);
  Drain(c, milliseconds(5000), nullptr, milliseconds(5000));
  f.idleTicks = static_cast<double>(CpuNs(c.pid) - before) / 1e7;
}

// A row inserted and one deleted at mid-screen, several times: bytes and CPU of each key.
void RowMoves(Child& c, Figures& f, const std::string& insert, const std::string& remove) {
  constexpr int kRounds = 5;
  double bytes[2] = {0, 0};
  double cpu[2] = {0, 0};
  for (int i = 0; i < kRounds; ++i) {
    for (int k = 0; k < 2; ++k) {
      const std::string& key = k == 0 ? insert : remove;
      const long long before = CpuNs(c.pid);
      if (write(c.fd, key.data(), key.size()) < 0) return;
      std::string seen;
      bytes[k] +=
          static_cast<double>(Drain(c, milliseconds(50), nullptr, milliseconds(500), &seen));
      if (i == 0 && std::getenv("PTY_BENCH_SHOW")) {
        std::string shown;
        for (unsigned char b : seen)
          shown += b == 0x1b ? std::string("\\e") : std::string(1, static_cast<char>(b));
        std::fprintf(stderr, "row key %d: %s\n", k, shown.c_str());
      }
      cpu[k] += static_cast<double>(CpuNs(c.pid) - before) / 1e6;
    }
  }
  f.insertBytes = bytes[0] / kRounds;
  f.deleteBytes = bytes[1] / kRounds;
  f.insertMs = cpu[0] / kRounds;
  f.deleteMs = cpu[1] / kRounds;
}

// Voluntary context switches so far: one more each time the process waits for input again.
long long Waits(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atoll(line.c_str() + 24);
  }
  return 0;
}

// Many row moves in a row, each key sent as soon as the last one has been dealt with (the
// process waits again): CPU a key at a steady pace, without a wake-up from idle each time.
void SteadyRowMoves(Child& c, Figures& f, const std::string& insert, const std::string& remove) {
  constexpr int kKeys = 1000;
  char buffer[65536];
  const long long before = CpuNs(c.pid);
  for (int i = 0; i < kKeys; ++i) {
    const std::string& key = i % 2 == 0 ? insert : remove;
    const long long waits = Waits(c.pid);
    if (write(c.fd, key.data(), key.size()) < 0) return;
    const Clock::time_point sent = Clock::now();
    while (Waits(c.pid) <= waits && Clock::now() - sent < milliseconds(500)) {
      pollfd p{c.fd, POLLIN, 0};
      if (poll(&p, 1, 0) > 0 && read(c.fd, buffer, sizeof buffer) <= 0) return;
    }
  }
  Drain(c, milliseconds(50), nullptr, milliseconds(50));
  f.steadyMs = static_cast<double>(CpuNs(c.pid) - before) / 1e6 / kKeys;
}

Figures Measure(const std::vector<std::string>& argv, bool editor, const std::string& picture) {
  Figures f;
  const std::string dir =
      picture.empty() ? "" : std::filesystem::path(picture).parent_path().string();
  Child c = Start(argv, dir);
  Clock::time_point first = c.started;
  Drain(c, milliseconds(200), &first);
  f.startup = Seconds(first - c.started);
  if (editor) {
    // To mid-screen, as the peer starts there.
    std::string moves;
    for (int i = 0; i < 11; ++i) moves += "\x1bOB";
    for (int i = 0; i < 39; ++i) moves += "\x1bOC";
    if (write(c.fd, moves.data(), moves.size()) < 0) return f;
    Drain(c, milliseconds(100));
  }
  if (std::getenv("PTY_BENCH_PASTES")) {
    // Only pastes, for a profile of them.
    for (int i = std::atoi(std::getenv("PTY_BENCH_PASTES")); i > 0; --i) Paste(c, f);
  }
  Typing(c, f);
  Idle(c, f);
  Paste(c, f);
  f.peakKb = PeakKb(c.pid);
  if (editor && !picture.empty()) {
    // Alt-L, the name, Enter: the redraw is what comes after the Enter.
    const std::string ask = "\x1bl";
    if (write(c.fd, ask.data(), ask.size()) < 0) return f;
    std::string asked;
    Drain(c, milliseconds(200), nullptr, milliseconds(3000), &asked);
    // The typing left unsaved changes: load anyway.
    if (asked.find("unsaved changes") != std::string::npos) {
      if (write(c.fd, "L", 1) < 0) return f;
      Drain(c, milliseconds(200));
    }
    const std::string name = std::filesystem::path(picture).filename().string();
    if (write(c.fd, name.data(), name.size()) < 0) return f;
    Drain(c, milliseconds(200));
    if (write(c.fd, "\r", 1) < 0) return f;
    f.redrawBytes = Drain(c, milliseconds(300));
    // The paste left the cursor at the bottom: to the top (PgUp), then to mid-screen.
    std::string moves = "\x1b[5~";
    for (int i = 0; i < 11; ++i) moves += "\x1bOB";
    if (write(c.fd, moves.data(), moves.size()) < 0) return f;
    Drain(c, milliseconds(100));
    RowMoves(c, f, "\x1bi", "\x1by");
    SteadyRowMoves(c, f, "\x1bi", "\x1by");
  } else if (!editor) {
    RowMoves(c, f, "\x05", "\x04");
    SteadyRowMoves(c, f, "\x05", "\x04");
  }
  Stop(c);
  return f;
}

// The picture's cells as the editor shows them (its 24 rows, on a blank screen).
std::vector<mosaikon::ScreenCell> PictureCells(const std::string& picture) {
  using namespace mosaikon;
  Screen screen;
  TerminalState terminal;
  terminal.TerminalInit(7, 7, 24, 80);
  AnsiInterpreter ansi{screen, terminal};
  AvatarInterpreter avatar{screen, terminal, ansi};
  screen.FillRect(1, 1, 24, 80, 7, ' ');
  FileByteStream stream;
  if (!stream.Open(picture)) return {};
  avatar.DrawStream(stream);
  return {screen.Cells().begin(), screen.Cells().begin() + 24 * 80};
}

// The same cells in 256 colours for the peer to draw (trivial_curses --cells): first the
// colours the editor draws a new row in, then "fg bg code-point" a cell.
std::string WriteCells(const std::string& picture) {
  using namespace mosaikon;
  const std::vector<ScreenCell> cells = PictureCells(picture);
  if (cells.empty()) return "";
  const std::string path =
      (std::filesystem::temp_directory_path() / ("mosaikon-cells-" + std::to_string(getpid())))
          .string();
  std::ofstream out(path);
  out << Nearest256(kVgaColours[15]) << ' ' << Nearest256(kVgaColours[0]) << '\n';
  for (const ScreenCell& cell : cells) {
    out << Nearest256(kVgaColours[cell.attr & 15]) << ' '
        << Nearest256(kVgaColours[(cell.attr >> 4) & 7]) << ' '
        << static_cast<unsigned>(Cp437Glyph(cell.ch)) << '\n';
  }
  return path;
}

// The peer with the busy picture on its screen: its line keys then move rows that differ
// and draw the new one, as the editor's do.
Figures MeasureBusyPeer(const std::string& trivial, const std::string& cells) {
  Figures f;
  Child c = Start({trivial, "--cells", cells});
  Drain(c, milliseconds(200));
  RowMoves(c, f, "\x05", "\x04");
  SteadyRowMoves(c, f, "\x05", "\x04");
  Stop(c);
  return f;
}

// The fewest bytes that draw the picture's 24 rows in 256 colours: a position at the
// start of each row, colours only where they change (both in one sequence where both
// do), blink only where it changes, each glyph in UTF-8.
size_t MinimalRedraw(const std::string& picture) {
  using namespace mosaikon;
  const std::vector<ScreenCell> cells = PictureCells(picture);
  if (cells.empty()) return 0;
  size_t bytes = 0;
  int fg = -1;
  int bg = -1;
  int blink = 0;
  const auto number = [](int n) { return std::to_string(n).size(); };
  for (int r = 0; r < 24; ++r) {
    bytes += std::string("\x1b[" + std::to_string(r + 1) + "H").size();
    for (int c = 0; c < 80; ++c) {
      const ScreenCell cell = cells[static_cast<size_t>(r * 80 + c)];
      const int f = Nearest256(kVgaColours[cell.attr & 15]);
      const int b = Nearest256(kVgaColours[(cell.attr >> 4) & 7]);
      const int k = (cell.attr & 0x80) != 0;
      std::vector<size_t> parts;
      if (f != fg) parts.push_back(5 + number(f));  // 38;5;N
      if (b != bg) parts.push_back(5 + number(b));
      if (k != blink) parts.push_back(k ? 1 : 2);
      if (!parts.empty()) {
        bytes += 3 + parts.size() - 1;  // ESC [ ... m and the separators
        for (size_t p : parts) bytes += p;
      }
      fg = f;
      bg = b;
      blink = k;
      bytes += Cp437ToUtf8(std::string(1, static_cast<char>(cell.ch))).size();
    }
  }
  return bytes;
}

// The busy picture written to a file of this run's own.
std::string BusyPicture() {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("mosaikon-busy-" + std::to_string(getpid())) / "busy.ans")
                               .string();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << mosaikon::bench::BusyPictureAnsi();
  return path;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s MOSAIKON TRIVIAL_CURSES [runs] [PICTURE]\n", argv[0]);
    return 2;
  }
  const std::string editor = std::filesystem::absolute(argv[1]).string();
  const std::string trivial = std::filesystem::absolute(argv[2]).string();
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  const std::string picture =
      argc > 4 ? std::filesystem::absolute(argv[4]).string() : BusyPicture();
  signal(SIGPIPE, SIG_IGN);

  const std::string cells = WriteCells(picture);

  std::vector<Figures> ours;
  std::vector<Figures> peer;
  std::vector<Figures> busyPeer;
  std::vector<double> pipe;
  for (int i = 0; i < runs; ++i) {
    ours.push_back(Measure({editor}, true, picture));
    peer.push_back(Measure({trivial}, false, ""));
    if (!cells.empty()) busyPeer.push_back(MeasureBusyPeer(trivial, cells));
    // The pseudo-terminal alone: a reader that does nothing with what it reads.
    Child c = Start({trivial, "--drain"});
    Drain(c, milliseconds(100));
    const Clock::time_point start = Clock::now();
    WriteAll(c, std::string(kPaste, 'x') + "\x11");
    Drain(c, milliseconds(20), nullptr, milliseconds(2000));
    waitpid(c.pid, nullptr, 0);
    pipe.push_back(kPaste / Seconds(Clock::now() - start));
    close(c.fd);
  }
  if (!cells.empty()) std::filesystem::remove(cells);
  if (busyPeer.empty()) busyPeer.push_back(Figures{});
  const auto med = [](const std::vector<Figures>& v, auto field) {
    std::vector<double> values;
    for (const Figures& f : v) values.push_back(static_cast<double>(f.*field));
    return Median(values);
  };
  const size_t minimal = MinimalRedraw(picture);
  struct Row {
    const char* what;
    double ours;
    double peer;
  };
  const Row rows[] = {
      {"CPU per typed character (ms)", med(ours, &Figures::cpuPerKey),
       med(peer, &Figures::cpuPerKey)},
      {"bytes per typed character", med(ours, &Figures::bytesPerKey),
       med(peer, &Figures::bytesPerKey)},
      {"paste of 100,000 characters (keys/s)", med(ours, &Figures::pasteRate), Median(pipe)},
      {"  the same per second of its own CPU", med(ours, &Figures::pasteCpuRate), Median(pipe)},
      {"start-up to the first frame (s)", med(ours, &Figures::startup),
       med(peer, &Figures::startup)},
      {"idle CPU over 5 s (ticks)", med(ours, &Figures::idleTicks), med(peer, &Figures::idleTicks)},
      {"peak memory (kB)", med(ours, &Figures::peakKb), med(peer, &Figures::peakKb)},
      {"redraw after a load (bytes)", med(ours, &Figures::redrawBytes),
       static_cast<double>(minimal)},
      {"Alt-I on the busy picture (bytes)", med(ours, &Figures::insertBytes),
       med(peer, &Figures::insertBytes)},
      {"Alt-Y on the busy picture (bytes)", med(ours, &Figures::deleteBytes),
       med(peer, &Figures::deleteBytes)},
      {"Alt-I, CPU (ms)", med(ours, &Figures::insertMs), med(peer, &Figures::insertMs)},
      {"Alt-Y, CPU (ms)", med(ours, &Figures::deleteMs), med(peer, &Figures::deleteMs)},
      {"Alt-I and Alt-Y, 1,000 in a row (ms a key)", med(ours, &Figures::steadyMs),
       med(peer, &Figures::steadyMs)},
      {"Alt-I (bytes), busy peer", med(ours, &Figures::insertBytes),
       med(busyPeer, &Figures::insertBytes)},
      {"Alt-Y (bytes), busy peer", med(ours, &Figures::deleteBytes),
       med(busyPeer, &Figures::deleteBytes)},
      {"Alt-I, CPU (ms), busy peer", med(ours, &Figures::insertMs),
       med(busyPeer, &Figures::insertMs)},
      {"Alt-Y, CPU (ms), busy peer", med(ours, &Figures::deleteMs),
       med(busyPeer, &Figures::deleteMs)},
      {"1,000 in a row (ms a key), busy peer", med(ours, &Figures::steadyMs),
       med(busyPeer, &Figures::steadyMs)},
  };
  std::printf("%-40s %14s %14s %8s\n", "what (medians of runs)", "mosaikon", "peer", "ratio");
  for (const Row& r : rows) {
    std::printf("%-40s %14.4g %14.4g %8.3g\n", r.what, r.ours, r.peer,
                r.peer != 0 ? r.ours / r.peer : 0.0);
  }
  std::printf(
      "peers: trivial curses program (Alt-I/Alt-Y: its insertln/deleteln); paste: the\n"
      "pseudo-terminal alone; redraw: the minimal 256-colour encoding of the same cells;\n"
      "busy peer: the same curses program with the busy picture's cells drawn first\n");
  return 0;
}
