// Alt-I and Alt-Y at mid-screen on a picture with every cell in colours of its own, each key
// taken as the terminal front end takes it (the edit loop's pass, then the frame painted),
// with undo on. Fixed iteration counts, for instruction counts under callgrind.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/headless.h"
#include "platform/frame_painter.h"
#include "platform/palette.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;

// The same picture as pty_bench's: every cell its own colours and a shading character.
std::string BusyPicture() {
  const fs::path path = fs::temp_directory_path() / "mosaikon-bench-busy-rows.ans";
  std::string out = "\x1b[2J";
  unsigned seed = 7;
  for (int r = 0; r < 24; ++r) {
    for (int c = 0; c < 80; ++c) {
      seed = seed * 1103515245u + 12345u;
      out += "\x1b[" + std::to_string((seed >> 4) % 2) + ";" +
             std::to_string(30 + (seed >> 8) % 8) + ";" + std::to_string(40 + (seed >> 12) % 8) +
             "m";
      out.push_back(static_cast<char>(0xB0 + (seed >> 16) % 4));
    }
  }
  std::ofstream(path, std::ios::binary) << out;
  return path.string();
}

TerminalStrings Xterm() {
  TerminalStrings s;
  s.colours = 256;
  for (int pc = 0; pc < 16; ++pc) {
    const std::string n = std::to_string(ColourFor(pc, 256).index);
    s.setFg[static_cast<size_t>(pc)] = "\x1b[38;5;" + n + "m";
    s.setBg[static_cast<size_t>(pc)] = "\x1b[48;5;" + n + "m";
  }
  s.reset = "\x1b(B\x1b[m";
  s.bold = "\x1b[1m";
  s.blink = "\x1b[5m";
  s.reverse = "\x1b[7m";
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.hide = "\x1b[?25l";
  s.show = "\x1b[?12l\x1b[?25h";
  s.dim = "\x1b[2m";
  s.csr = "\x1b[%i%p1%d;%p2%dr";
  s.ind = "\n";
  s.ri = "\x1bM";
  s.indn = "\x1b[%p1%dS";
  s.rin = "\x1b[%p1%dT";
  s.il1 = "\x1b[L";
  s.dl1 = "\x1b[M";
  s.il = "\x1b[%p1%dL";
  s.dl = "\x1b[%p1%dM";
  return s;
}

// Each iteration is one Alt-I and one Alt-Y; with paint, each key's frame is encoded too.
void RowKeys(benchmark::State& run, bool paint) {
  Headless h;
  h.app.files().LoadNamed(BusyPicture(), ImageAnswer::Stream);
  EditLoop& loop = h.app.loop();
  for (int i = 0; i < 11; ++i) loop.Dispatch(key::Down);
  for (int i = 0; i < 39; ++i) loop.Dispatch(key::Right);
  FramePainter painter(Xterm());
  painter.Blanked();
  std::string out;
  painter.Paint(h.app.screen(), FrameView{}, out);
  size_t bytes = 0;
  for (auto _ : run) {
    for (const KeyCode key : {key::AltI, key::AltY}) {
      h.keys.Push(key);
      loop.Pass();
      if (paint) {
        out.clear();
        painter.Paint(h.app.screen(), FrameView{}, out);
        bytes += out.size();
      }
    }
  }
  if (paint) {
    run.counters["bytes a key"] =
        benchmark::Counter(static_cast<double>(bytes) / 2, benchmark::Counter::kAvgIterations);
  }
}

void RowKeysUnpainted(benchmark::State& run) {
  RowKeys(run, false);
}
void RowKeysPainted(benchmark::State& run) {
  RowKeys(run, true);
}

BENCHMARK(RowKeysUnpainted);
BENCHMARK(RowKeysPainted);
// The difference between the two counts is 2,000 iterations without the set-up.
BENCHMARK(RowKeysUnpainted)->Iterations(1000);
BENCHMARK(RowKeysUnpainted)->Iterations(3000);
BENCHMARK(RowKeysPainted)->Iterations(1000);
BENCHMARK(RowKeysPainted)->Iterations(3000);

}  // namespace
}  // namespace mosaikon
