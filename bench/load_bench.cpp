// Loading large pictures through the stream interpreters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/avatar_interpreter.h"
#include "files/byte_stream.h"

namespace mosaikon {
namespace {

// About a megabyte of the kind of ANSI that drawings are made of: colour changes, shaded
// blocks, cursor steps and line ends, running on far past row 24.
std::string LargeAnsi() {
  std::string out = "\x1b[2J";
  unsigned seed = 1;
  while (out.size() < (1u << 20)) {
    for (int col = 0; col < 80; ++col) {
      seed = seed * 1103515245u + 12345u;
      if (seed % 5 == 0) {
        out += "\x1b[" + std::to_string(seed % 2) + ";" + std::to_string(30 + (seed >> 8) % 8) +
               ";" + std::to_string(40 + (seed >> 12) % 8) + "m";
      }
      if (seed % 17 == 0) out += "\x1b[" + std::to_string(1 + (seed >> 4) % 3) + "C";
      out.push_back(static_cast<char>(0xB0 + (seed >> 16) % 4));
    }
    out += "\r\n";
  }
  return out;
}

// Scrolls of the widest area that wraps over row ends, as many as a code asks for: the most
// work a few bytes can ask of the interpreter.
std::string WorstScrolls() {
  std::string out;
  while (out.size() < (1u << 16))
    out += std::string{'\x16', '\x0a', '\xff', '\x01', '\x01', '\x19',
                       '\xff', 'x',    '\x19', 'y',    '\xff'};
  return out;
}

struct Loader {
  Loader() { terminal.TerminalInit(7, 7, 24, 80); }
  Screen screen;
  TerminalState terminal;
  AnsiInterpreter ansi{screen, terminal};
  AvatarInterpreter avatar{screen, terminal, ansi};
};

// Draws a stream held in memory: the interpreters alone, no file reads.
void BM_LoadFromMemory(benchmark::State& state, std::string (*make)()) {
  const std::string bytes = make();
  Loader loader;
  for (auto _ : state) {
    StringByteStream stream(bytes);
    loader.avatar.DrawStream(stream);
    benchmark::DoNotOptimize(loader.screen.Cells().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_LoadFromMemory, ansi, LargeAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFromMemory, worst_case_avatar, WorstScrolls)
    ->Unit(benchmark::kMillisecond);

void BM_LoadAnsiFromFile(benchmark::State& state) {
  const std::string bytes = LargeAnsi();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("mosaikon-bench-" + std::to_string(getpid())))
          .string();
  std::ofstream(path, std::ios::binary) << bytes;
  Loader loader;
  for (auto _ : state) {
    FileByteStream stream;
    if (!stream.Open(path)) {
      state.SkipWithError("cannot open the benchmark file");
      break;
    }
    loader.avatar.DrawStream(stream);
    benchmark::DoNotOptimize(loader.screen.Cells().data());
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadAnsiFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mosaikon
