// Typing through the edit loop with the undo history and with it turned off.
#include <benchmark/benchmark.h>

#include <string_view>

#include "cli/headless.h"

namespace mosaikon {
namespace {

// Lines of words ended by Enter, over the whole picture and round again, each line shifted by
// one letter from the time before so that it changes the row: each line is one undo step,
// each Enter another (one that changes nothing).
constexpr std::string_view kText =
    "the quick brown fox jumps over the lazy dog while shaded blocks pile up ";

void Typing(benchmark::State& run, bool undo, bool stepEachKey) {
  Headless h;
  if (!undo) h.app.undo().SetLimit(0);
  EditLoop& loop = h.app.loop();
  size_t line = 0;
  size_t col = 0;
  for (auto _ : run) {
    if (col == kText.size()) {
      loop.Dispatch(key::Enter);
      if (++line % 24 == 0) loop.Dispatch(key::PgUp);
      col = 0;
    }
    loop.Dispatch(static_cast<uint8_t>(kText[(col++ + line / 24) % kText.size()]));
    // A cursor key between the characters makes each one a step of its own.
    if (stepEachKey) loop.Dispatch(key::Left), loop.Dispatch(key::Right);
  }
  run.counters["steps kept"] = static_cast<double>(h.app.undo().UndoCount());
}

void TypingWithoutUndo(benchmark::State& run) {
  Typing(run, false, false);
}
void TypingWithUndo(benchmark::State& run) {
  Typing(run, true, false);
}
void TypingEachKeyAStepWithoutUndo(benchmark::State& run) {
  Typing(run, false, true);
}
void TypingEachKeyAStepWithUndo(benchmark::State& run) {
  Typing(run, true, true);
}

BENCHMARK(TypingWithoutUndo);
BENCHMARK(TypingWithUndo);
BENCHMARK(TypingEachKeyAStepWithoutUndo);
BENCHMARK(TypingEachKeyAStepWithUndo);
// Fixed counts, for instruction counts under callgrind: the difference between the two
// counts of one benchmark is the cost of 20,000 iterations, the set-up left out.
BENCHMARK(TypingEachKeyAStepWithoutUndo)->Iterations(10000);
BENCHMARK(TypingEachKeyAStepWithoutUndo)->Iterations(30000);
BENCHMARK(TypingEachKeyAStepWithUndo)->Iterations(10000);
BENCHMARK(TypingEachKeyAStepWithUndo)->Iterations(30000);

}  // namespace
}  // namespace mosaikon
