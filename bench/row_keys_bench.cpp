// Alt-I and Alt-Y at mid-screen on a picture with every cell in colours of its own, each key
// taken as the terminal front end takes it (the edit loop's pass, then the frame painted),
// with undo on. Fixed iteration counts, for instruction counts under callgrind.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_streams.h"
#include "cli/headless.h"
#include "platform/frame_painter.h"
#include "xterm_strings.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;

// pty_bench's busy picture, written to a file.
std::string BusyPicture() {
  const fs::path path = fs::temp_directory_path() / "mosaikon-bench-busy-rows.ans";
  std::ofstream(path, std::ios::binary) << bench::BusyPictureAnsi();
  return path.string();
}

// Each iteration is one Alt-I and one Alt-Y; with paint, each key's frame is encoded too.
void RowKeys(benchmark::State& run, bool paint) {
  Headless h;
  h.app.files().LoadNamed(BusyPicture(), ImageAnswer::Stream);
  EditLoop& loop = h.app.loop();
  for (int i = 0; i < 11; ++i) loop.Dispatch(key::Down);
  for (int i = 0; i < 39; ++i) loop.Dispatch(key::Right);
  FramePainter painter(bench::XtermStrings());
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
