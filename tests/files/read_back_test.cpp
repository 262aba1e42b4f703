// The check of what a saved file loads back as reads it a band of rows at a time: whatever
// the band, it finds the same cells and says the same words as a reading of the whole.
#include "files/read_back.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "files/control_codes.h"
#include "files/screen_image.h"
#include "files/screen_writers.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ScratchDir;

struct Writers {
  Screen screen;
  Heap heap;
  ScreenImages images{screen, heap};
  ScreenWriters writers{screen, heap, images};
};

// A picture of rows x cols whose cells are mostly letters, with now and then a control code
// that a reading acts on (a line feed, a form feed, a 1Ah, an escape, AVATAR's lead-ins).
std::vector<ScreenCell> Scrawl(int rows, int cols, unsigned seed) {
  std::mt19937 random(seed);
  const uint8_t codes[] = {0x0A, 0x0C, 0x1A, 0x1B, 0x16, 0x19, 0x08, 0x09, 0x0D, 0x00, 0xFF};
  std::vector<ScreenCell> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
  for (ScreenCell& cell : cells) {
    const auto pick = random() % 200;
    cell.ch = pick == 0   ? codes[random() % std::size(codes)]
              : pick < 60 ? ' '
                          : static_cast<uint8_t>('A' + random() % 26);
    cell.attr = static_cast<uint8_t>(random() % 4 == 0 ? random() % 256 : 0x07);
  }
  return cells;
}

void ExpectSameInBands(const std::string& name, ConstCellGrid picture, const AnsiReading& reading) {
  const ReadBackCheck whole =
      CheckReadBack(name, picture, reading, false, static_cast<size_t>(1) << 30);
  // A band of a screen's height, the least there is.
  const ReadBackCheck banded = CheckReadBack(name, picture, reading, false, 1);
  EXPECT_EQ(banded.cells, whole.cells);
  EXPECT_EQ(banded.notice, whole.notice);
}

TEST(ReadBackInBands, AnyBandFindsWhatTheWholeReadingFinds) {
  ScratchDir dir;
  Writers w;
  int differing = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const int rows = 24 + static_cast<int>(seed * 13 % 90);
    const int cols = seed % 3 == 0 ? 132 : seed % 3 == 1 ? 80 : 40;
    std::vector<ScreenCell> cells = Scrawl(rows, cols, seed);
    const ConstCellGrid picture{cells, cols};
    for (const AnsiReading* reading : kReadings) {
      SCOPED_TRACE(std::to_string(seed) + " " + std::string(reading->option));
      ASSERT_TRUE(w.writers.WriteAnsiFile(picture, "p.ans", seed % 2 == 0).written);
      ExpectSameInBands("p.ans", picture, *reading);
      ASSERT_TRUE(w.writers.WriteAvatarFile(picture, "p.avt", seed % 2 == 1).written);
      ExpectSameInBands("p.avt", picture, *reading);
      differing += CheckReadBack("p.avt", picture, *reading, false).cells > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(differing, 0);  // the codes did come back differently somewhere
}

// AVATAR codes in the picture's own characters that move cells between rows, across the
// edge of a band, or read a row the band does not keep: the rows kept are not trusted, and
// the whole file is read back instead.
TEST(ReadBackInBands, CodesThatMoveRowsAcrossABandStillCountTheSame) {
  ScratchDir dir;
  Writers w;
  constexpr int kRows = 60;
  const std::vector<std::vector<uint8_t>> codes = {
      // Scroll rows 20-40 up by 3, and down by 2.
      {kAvatarCommand, avatar::kScrollUp, 3, 20, 1, 40, 70},
      {kAvatarCommand, avatar::kScrollDown, 2, 10, 1, 30, 70},
      // Delete a character: the row's rest is read and drawn again.
      {kAvatarCommand, avatar::kDeleteChar},
  };
  for (size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<ScreenCell> cells = Scrawl(kRows, kScreenCols, 100 + static_cast<unsigned>(i));
    CellGrid picture{cells, kScreenCols};
    for (int row = 1; row <= kRows; ++row) {
      for (int c = 0; c < kScreenCols; ++c) {
        if (picture.At(row, c + 1).ch < 0x20) picture.At(row, c + 1).ch = '.';
      }
    }
    // One colour from the end of the row before: no colour code comes between the code's bytes.
    picture.At(49, kScreenCols).attr = 0x07;
    std::ranges::fill(picture.Row(50), ScreenCell{'.', 0x07});
    for (size_t c = 0; c < codes[i].size(); ++c)
      picture.At(50, 5 + static_cast<int>(c)).ch = codes[i][c];
    ASSERT_TRUE(w.writers.WriteAvatarFile(picture, "p.avt", false).written);
    for (const AnsiReading* reading : kReadings) ExpectSameInBands("p.avt", picture, *reading);
  }
}

TEST(PictureStoreBand, KeepsItsRowsAndSaysWhenOthersMovedIntoThem) {
  PictureStore store;
  store.KeepOnly(30, 39);
  store.Reset(PictureStore::kBlank, 50);
  ASSERT_TRUE(store.GrowTo(100));
  EXPECT_EQ(store.Height(), 100);
  EXPECT_FALSE(store.Keeps(29));
  EXPECT_TRUE(store.Keeps(30));
  EXPECT_TRUE(store.Keeps(39));
  EXPECT_FALSE(store.Keeps(40));
  EXPECT_EQ(store.Cells().size(), 10u * 50u);
  for (int row = 1; row <= 100; ++row) store.Row(row)[0] = {static_cast<uint8_t>(row), 0x07};
  // Writes to the rows not kept land nowhere that is kept.
  for (int row = 30; row <= 39; ++row) EXPECT_EQ(store.Row(row)[0].ch, row);
  store.Fill(1, 2, 100, 1, 0x1E, 'f');
  EXPECT_EQ(store.Row(35)[1], (ScreenCell{'f', 0x1E}));
  // A scroll inside the band, or wholly outside it, is followed.
  store.Scroll(31, 1, 3, 1, 1, true);
  EXPECT_EQ(store.Row(31)[0].ch, 32);
  store.Scroll(50, 1, 10, 1, 1, true);
  store.Scroll(1, 1, 20, 1, 1, false);
  EXPECT_FALSE(store.Mixed());
  // One across its edge is not.
  store.Scroll(35, 1, 10, 1, 1, true);
  EXPECT_TRUE(store.Mixed());
  store.Reset();
  EXPECT_FALSE(store.Mixed());
  EXPECT_FALSE(store.Keeps(1));
}

}  // namespace
}  // namespace mosaikon
