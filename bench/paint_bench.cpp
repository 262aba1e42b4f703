// Alt-P's fill over the whole picture, the largest region there is, and a mirror of it.
#include <benchmark/benchmark.h>

#include <vector>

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
    benchmark::DoNotOptimize(FillCells(PictureRowsOf(screen), 12, 40,
                                       {FillWith::Character, RegionRule::SameCell, {ch, 0x07}}));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPictureCells);
}
BENCHMARK(BM_FillWholePicture)->Unit(benchmark::kMicrosecond);

// The tallest picture there is, 10,000 rows, filled from its middle.
void BM_FillTallestPicture(benchmark::State& state) {
  std::vector<ScreenCell> cells(static_cast<size_t>(10000 * kScreenCols));
  const CellGrid picture{cells};
  uint8_t ch = 'a';
  for (auto _ : state) {
    ch = ch == 'a' ? 'b' : 'a';
    benchmark::DoNotOptimize(
        FillCells(picture, 5000, 40, {FillWith::Character, RegionRule::SameCell, {ch, 0x07}}));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10000 * kScreenCols);
}
BENCHMARK(BM_FillTallestPicture)->Unit(benchmark::kMillisecond);

void BM_MirrorWholePicture(benchmark::State& state) {
  Screen screen;
  for (int r = 1; r <= kPictureRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c)
      screen.CellAt(r, c) = ScreenCell{static_cast<uint8_t>(r * 80 + c), 0x07};
  for (auto _ : state)
    benchmark::DoNotOptimize(MirrorBlock(PictureRowsOf(screen), PictureRowsOf(screen).Whole()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPictureCells);
}
BENCHMARK(BM_MirrorWholePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mosaikon
