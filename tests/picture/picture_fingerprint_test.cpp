#include <gtest/gtest.h>

#include "picture/picture_view.h"

namespace mosaikon {
namespace {

// The fingerprint stands for the picture as the editor has it: the screen's cells where the
// view shows it, the store's elsewhere, and its size.
TEST(PictureFingerprint, ChangesWithAnyCellOrTheSizeAndComesBackWithThem) {
  Screen screen;
  PictureStore store;
  PictureView view(screen, store);
  view.Reshape(60, 200, PictureStore::kBlank);
  for (int r = 1; r <= 60; ++r) store.Row(r)[static_cast<size_t>(r)] = ScreenCell{'x', 0x1E};
  view.ShowFrom(20, 50);
  const PictureFingerprint kept = view.Fingerprint();

  struct Place {
    const char* what;
    ScreenCell* cell;
  };
  const Place places[] = {
      {"on the screen", &screen.CellAt(3, 7)},    {"above the view", &store.Row(5)[3]},
      {"below the view", &store.Row(60)[199]},    {"left of the view", &store.Row(30)[48]},
      {"right of the view", &store.Row(30)[129]},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    const ScreenCell was = *p.cell;
    p.cell->attr ^= 0x01;
    EXPECT_NE(view.Fingerprint(), kept);
    *p.cell = was;
    EXPECT_EQ(view.Fingerprint(), kept);
  }
  // Under the screen the store's cell is stale: the screen's counts.
  store.Row(22)[60].ch = '?';
  EXPECT_EQ(view.Fingerprint(), kept);
  view.Current();  // the screen settled into the store
  EXPECT_EQ(view.Fingerprint(), kept);
  // One more row of blanks, or one column fewer of them, is another picture.
  view.Reshape(61, 200, PictureStore::kBlank);
  EXPECT_NE(view.Fingerprint(), kept);
  view.Reshape(60, 200, PictureStore::kBlank);
  EXPECT_EQ(view.Fingerprint(), kept);
  view.Reshape(60, 199, PictureStore::kBlank);
  EXPECT_NE(view.Fingerprint(), kept);
}

}  // namespace
}  // namespace mosaikon
