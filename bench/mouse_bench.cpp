// CPU per mouse report against CPU per typed key: the decoder's share and the editor's.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/headless.h"
#include "platform/key_decoder.h"

namespace mosaikon {
namespace {

// Drags to and fro across the whole picture on row 12, one report a cell.
std::string DragReports(int reports) {
  std::string bytes = "\x1b[<0;1;12M";
  for (int i = 1; i < reports; ++i) {
    // A triangle wave over columns 1 to 80 that repeats each end: i = 79 and i = 80 both give 80,
    // i = 159 and i = 160 both give 1.
    const int col = 1 + i % 160 < 81 ? 1 + i % 160 : 160 - i % 160;
    bytes += "\x1b[<32;" + std::to_string(col) + ";12M";
  }
  return bytes + "\x1b[<0;1;12m";
}

void Decode(benchmark::State& state, const std::string& bytes, int64_t items) {
  const KeyTable table = BuildKeyTable({});
  KeyDecoder decoder(table, true);
  for (auto _ : state) {
    for (size_t at = 0; at < bytes.size(); at += 4095) {
      // A slice can end inside a report: the first 4095 bytes of the drag stream end just after an
      // ESC, and the rest of that report comes with the next Push, still at time 0.
      decoder.Push(std::string_view(bytes).substr(at, 4095), KeyDecoder::Millis(0));
      while (decoder.HasKey()) benchmark::DoNotOptimize(decoder.Take());
    }
  }
  state.SetItemsProcessed(state.iterations() * items);
}

void BM_DecoderTypedKeys(benchmark::State& state) {
  Decode(state, std::string(10000, 'x'), 10000);
}
BENCHMARK(BM_DecoderTypedKeys);

void BM_DecoderMouseReports(benchmark::State& state) {
  // One press, 9999 drags and the release make 10001 reports.
  Decode(state, DragReports(10000), 10001);
}
BENCHMARK(BM_DecoderMouseReports);

void BM_EditorTypedKeys(benchmark::State& state) {
  Headless editor;
  for (auto _ : state) {
    editor.Type(std::string(8000, 'x'));
    benchmark::DoNotOptimize(editor.app.screen().Cells().data());
  }
  state.SetItemsProcessed(state.iterations() * 8000);
}
BENCHMARK(BM_EditorTypedKeys);

// One stroke of 8000 drag reports with a brush of the menu's key.
void Stroke(benchmark::State& state, char brush) {
  Headless editor;
  // The brush is chosen before the timed loop, so the menu's cost stays out of the figures.
  editor.keys.Push({key::AltM, static_cast<KeyCode>(brush)});
  editor.Run();
  const auto push = [&](MouseAction a, int col) {
    MouseEvent e;
    e.action = a;
    e.row = 12;
    e.col = col;
    // Events go straight into the editor's queue, so no decoding is counted here.
    editor.keys.Push(e);
  };
  constexpr int kReports = 8000;
  for (auto _ : state) {
    push(MouseAction::Press, 1);
    for (int i = 1; i < kReports; ++i) {
      // The last drag, i = 7999, has remainder 159 and so lands on column 1, where the release
      // follows.
      push(MouseAction::Drag, 1 + i % 160 < 81 ? 1 + i % 160 : 160 - i % 160);
    }
    push(MouseAction::Release, 1);
    // The whole stroke is queued first and then handled in this one Run.
    editor.Run();
    benchmark::DoNotOptimize(editor.app.screen().Cells().data());
  }
  state.SetItemsProcessed(state.iterations() * (kReports + 1));
}

void BM_EditorCharacterStroke(benchmark::State& state) {
  Stroke(state, 'c');
}
BENCHMARK(BM_EditorCharacterStroke);

void BM_EditorHalfBlockStroke(benchmark::State& state) {
  Stroke(state, 'h');
}
BENCHMARK(BM_EditorHalfBlockStroke);

void BM_EditorLineStroke(benchmark::State& state) {
  Stroke(state, 'l');
}
BENCHMARK(BM_EditorLineStroke);

}  // namespace
}  // namespace mosaikon
