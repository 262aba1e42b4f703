// The editor alone acting on typed keys, without a terminal: what bounds a paste.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/headless.h"
#include "platform/key_decoder.h"

namespace mosaikon {
namespace {

void BM_EditorTypesKeys(benchmark::State& state) {
  const std::string text(100000, 'x');
  Headless editor;
  for (auto _ : state) {
    editor.Type(text);
    benchmark::DoNotOptimize(editor.app.screen().Cells().data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EditorTypesKeys)->Unit(benchmark::kMillisecond);

// The key decoder on a pasted text, the front end's share of a paste.
void BM_DecoderTakesPaste(benchmark::State& state) {
  const std::string text(100000, 'x');
  const KeyTable table = BuildKeyTable({});
  KeyDecoder decoder(table, true);
  for (auto _ : state) {
    for (size_t at = 0; at < text.size(); at += 4095) {
      decoder.Push(std::string_view(text).substr(at, 4095), KeyDecoder::Millis(0));
      while (decoder.HasKey()) benchmark::DoNotOptimize(decoder.Take());
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecoderTakesPaste)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mosaikon
