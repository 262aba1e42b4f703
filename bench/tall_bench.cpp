// Pictures taller than the screen: loading one (per byte, beside a picture of one screen),
// and moving its view a row at a time with the arrow keys, with the bytes the painter sends
// for each such move.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli/headless.h"
#include "platform/frame_painter.h"
#include "platform/palette.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;

std::string Art(const char* name) {
  return (fs::path(MOSAIKON_ART_DIR) / name).string();
}

// Loads the tall picture's file, or only its first rows' worth of bytes, again and again
// under the standard reading; bytes counted per load.
void Load(benchmark::State& run, bool whole) {
  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app(keys, shell, StartOptions{&kStandardReading});
  app.Startup();
  std::string file = Art("ans/we-the409-67.ans");
  if (!whole) {
    // The same art, so the same codes per byte: as many bytes as its first 24 rows take.
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(bytes.size() * 24 / 4961);
    file = (fs::temp_directory_path() / "mosaikon-bench-one-screen.ans").string();
    std::ofstream(file, std::ios::binary) << bytes;
  }
  for (auto _ : run) {
    benchmark::DoNotOptimize(app.files().LoadNamed(file, ImageAnswer::Stream).loaded);
  }
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations()) *
                        static_cast<int64_t>(fs::file_size(file)));
  run.counters["rows"] = app.view().Height();
}

void LoadOneScreen(benchmark::State& run) {
  Load(run, false);
}
void LoadTall(benchmark::State& run) {
  Load(run, true);
}

// What an xterm of 256 colours offers, moving rows with a scroll region.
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
  return s;
}

// Down on row 24 of the tall picture, up and down its whole height, each key moving the view
// one row; with paint, each move also drawn for the terminal.
void Scroll(benchmark::State& run, bool paint) {
  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app(keys, shell, StartOptions{&kStandardReading});
  app.Startup();
  app.files().LoadNamed(Art("ans/we-the409-67.ans"), ImageAnswer::Stream);
  EditLoop& loop = app.loop();
  FramePainter painter(Xterm());
  painter.Blanked();
  std::string out;
  painter.Paint(app.screen(), FrameView{}, out);
  for (int i = 0; i < 23; ++i) loop.Dispatch(key::Down);
  KeyCode way = key::Down;
  size_t bytes = 0;
  for (auto _ : run) {
    const int top = app.view().Top();
    loop.Dispatch(way);
    if (app.view().Top() == top) {
      // At an end: back the other way from the other edge of the screen.
      way = way == key::Down ? key::Up : key::Down;
      for (int i = 0; i < 23; ++i) loop.Dispatch(way);
    }
    if (paint) {
      out.clear();
      painter.Paint(app.screen(), FrameView{}, out);
      bytes += out.size();
    }
  }
  if (paint) {
    run.counters["bytes a row"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  }
}

void ScrollByArrowKeys(benchmark::State& run) {
  Scroll(run, false);
}
void ScrollByArrowKeysPainted(benchmark::State& run) {
  Scroll(run, true);
}

BENCHMARK(LoadOneScreen);
BENCHMARK(LoadTall);
BENCHMARK(ScrollByArrowKeys);
BENCHMARK(ScrollByArrowKeysPainted);

}  // namespace
}  // namespace mosaikon
