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
#include "xterm_strings.h"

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
    // The same art, so the same codes per byte: its first 24/4961 of the bytes, a screen's share.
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

// Down on row 24 of the tall picture, up and down its whole height, each key moving the view
// one row; with paint, each move also drawn for the terminal.
void Scroll(benchmark::State& run, bool paint) {
  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app(keys, shell, StartOptions{&kStandardReading});
  app.Startup();
  app.files().LoadNamed(Art("ans/we-the409-67.ans"), ImageAnswer::Stream);
  EditLoop& loop = app.loop();
  FramePainter painter(bench::XtermStrings());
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
