// Alt-P's fill over the whole picture, the largest region there is, and a mirror of it.
#include <benchmark/benchmark.h>

#include "paint/cell_fill.h"
#include "paint/global_edits.h"

namespace mosaikon {
namespace {

void BM_FillWholePicture(benchmark::State& state) {
  Screen screen;
  uint8_t ch = 'a';
  for (auto _ : state) {
    // Each round fills with another character, so every cell changes every time.
    ch = ch == 'a' ? 'b' : 'a';
    benchmark::DoNotOptimize(
        FillCells(screen, 12, 40, {FillWith::Character, RegionRule::SameCell, {ch, 0x07}}));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPictureCells);
}
BENCHMARK(BM_FillWholePicture)->Unit(benchmark::kMicrosecond);

void BM_MirrorWholePicture(benchmark::State& state) {
  Screen screen;
  for (int r = 1; r <= kPictureRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c)
      screen.CellAt(r, c) = ScreenCell{static_cast<uint8_t>(r * 80 + c), 0x07};
  for (auto _ : state) benchmark::DoNotOptimize(MirrorBlock(screen, kWholePicture));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPictureCells);
}
BENCHMARK(BM_MirrorWholePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mosaikon
