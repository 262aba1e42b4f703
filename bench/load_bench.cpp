// Loading large pictures through the stream interpreters, and libvterm on the same bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_streams.h"
#include "files/avatar_interpreter.h"
#include "files/byte_stream.h"

namespace mosaikon {
namespace {

// Measures how many bytes a second the interpreters draw, next to libvterm and a bare loop over
// bytes. Each benchmark builds its input before the timed loop and reports rounds times input
// size, so rates compare even where streams differ in length. The two load benchmarks use this
// fixture: bytes go to the AVATAR interpreter, which is built with the ANSI one, and both are
// built on one screen and terminal state. Screens and emulators outlive the rounds, so a round
// starts from what the last one left.
struct Loader {
  Loader() { terminal.TerminalInit(7, 7, 24, 80); }
  Screen screen;
  TerminalState terminal;
  // Members are initialised in declaration order, so screen and terminal must stay above the
  // interpreters built from them.
  AnsiInterpreter ansi{screen, terminal};
  AvatarInterpreter avatar{screen, terminal, ansi};
};

// Draws a stream held in memory: the interpreters alone, no file reads.
void BM_LoadFromMemory(benchmark::State& state, std::string (*make)()) {
  const std::string bytes = make();
  Loader loader;
  for (auto _ : state) {
    // Made anew each round so that drawing starts at the first byte.
    StringByteStream stream(bytes);
    loader.avatar.DrawStream(stream);
    benchmark::DoNotOptimize(loader.screen.Cells().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
// A lambda because LargeAnsi takes a bool: a default argument is not part of a function's type, so
// its address would not convert to make's type.
BENCHMARK_CAPTURE(BM_LoadFromMemory, ansi, [] {
  return bench::LargeAnsi();
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFromMemory, ansi_on_screen, bench::BusyAnsiOnScreen)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFromMemory, hostile_full_width, bench::HostileFullWidth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFromMemory, hostile_wrapping, [] {
  return bench::HostileWrapping();
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFromMemory, hostile_wrapping_down, bench::HostileWrappingDown)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFromMemory, scroll_codes_only, bench::ScrollCodesOnly)
    ->Unit(benchmark::kMillisecond);

// The real load path: a file opened, read in blocks and drawn.
void BM_LoadAnsiFromFile(benchmark::State& state) {
  const std::string bytes = bench::LargeAnsi();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("mosaikon-bench-" + std::to_string(getpid())))
          .string();
  // The temporary ofstream is destroyed at the end of this statement, which flushes and closes the
  // file before the loop opens it.
  std::ofstream(path, std::ios::binary) << bytes;
  Loader loader;
  for (auto _ : state) {
    FileByteStream stream;
    if (!stream.Open(path)) {
      // SkipWithError does not leave the loop by itself, hence the break; the file is still
      // removed below.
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

// The peer: libvterm with its screen layer (cells kept, as ours are), 8-bit input.
void BM_LibvtermAnsi(benchmark::State& state, std::string (*make)()) {
  const std::string bytes = make();
  VTerm* vt = vterm_new(25, 80);
  // The shading characters 0xB0 to 0xB3 are continuation bytes in UTF-8 and malformed on their
  // own, so they must be read as single bytes.
  vterm_set_utf8(vt, 0);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  for (auto _ : state) {
    vterm_input_write(vt, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen);
  }
  vterm_free(vt);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_LibvtermAnsi, ansi, [] {
  return bench::LargeAnsi();
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibvtermAnsi, hostile_wrapping, [] {
  return bench::HostileWrapping();
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibvtermAnsi, hostile_wrapping_down, bench::HostileWrappingDown)
    ->Unit(benchmark::kMillisecond);

// libvterm's parser and state alone, keeping no cells: a floor for any emulator.
void BM_LibvtermStateOnly(benchmark::State& state, std::string (*make)()) {
  const std::string bytes = make();
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 0);
  // The screen layer is created by vterm_obtain_screen; asking for the state alone leaves it out.
  vterm_state_reset(vterm_obtain_state(vt), 1);
  for (auto _ : state) vterm_input_write(vt, bytes.data(), bytes.size());
  vterm_free(vt);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_LibvtermStateOnly, ansi, [] {
  return bench::LargeAnsi();
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibvtermStateOnly, ansi_on_screen, bench::BusyAnsiOnScreen)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibvtermStateOnly, hostile_wrapping, [] {
  return bench::HostileWrapping();
})->Unit(benchmark::kMillisecond);

// The floor: a loop that looks at each byte once.
void BM_PlainByteLoop(benchmark::State& state) {
  const std::string bytes = bench::BusyAnsiOnScreen();
  for (auto _ : state) {
    unsigned sum = 0;
    // Each step needs the sum before it, so no byte can be skipped: ESC then '[' gives 27, then 27
    // * 31 + 91 = 928. Overflow just wraps, as the sum is unsigned.
    for (unsigned char c : bytes) sum = sum * 31 + c;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainByteLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mosaikon
