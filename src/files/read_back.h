#pragma once
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/ansi_reading.h"
#include "picture/cell_grid.h"
#include "picture/picture_store.h"
#include "screen/cell.h"

namespace mosaikon {

// Where a picture and what its saved file loads back as differ.
struct ReadBackDifference {
  int cells = 0;
  // The first cell that differs, counted from 1; 0 when none does.
  int row = 0;
  int col = 0;
};

// Whether a cell shows what another shows: the same cell, or blanks (00h, 20h, FFh) on one
// background, the blink bit taken as part of the background when ice is set.
bool LooksTheSame(ScreenCell a, ScreenCell b, bool ice);

// The cells of picture that loaded does not show the same. A row or a column only one of
// them has is taken as blank in the other.
ReadBackDifference CompareRows(ConstCellGrid picture, ConstCellGrid loaded, bool ice);

// The picture a load of the named file under reading makes of it, drawn on a screen of its
// own from a fresh start as a stream (or, where the reading says so, a tall screen image);
// none when the file does not open. A stop that is set ends the read where it is.
std::optional<PictureStore> LoadBack(const std::string& name, const AnsiReading& reading,
                                     const std::atomic<bool>* stop = nullptr);

// What the other reading loses of picture when it reads the saved file as loaded: rows
// piled onto its last one ("; under --read=mosaikon rows past 24 pile onto row 24"), or a
// picture that ends early, nothing drawn from the first cell that differs on ("; under
// --read=standard it ends at (1, 3)", as at a 1Ah). Empty when it loses neither way.
std::string LossUnder(const AnsiReading& other, ConstCellGrid picture, ConstCellGrid loaded,
                      bool ice);

// What the user is told about a saved file that loads back differently (or that the other
// reading cuts short, otherLoss), in words that fit the status row; exactUnder, when given,
// is a reading that would load it back as it is.
std::string ReadBackNotice(std::string_view name, const ReadBackDifference& difference,
                           const AnsiReading* exactUnder, std::string_view otherLoss = {});

// What a saved file comes to when it is loaded again under reading: how many cells of
// picture will come back different, and what to tell the user (empty when none will and
// the other reading loses nothing of it).
struct ReadBackCheck {
  int cells = 0;
  std::string notice;
};
// The file is read back a band of about bandCells cells at a time (every row in one when the
// picture is small): the count and the first cell are the same whatever the band.
constexpr size_t kReadBackBandCells = size_t{1} << 19;
ReadBackCheck CheckReadBack(const std::string& name, ConstCellGrid picture,
                            const AnsiReading& reading, bool ice,
                            size_t bandCells = kReadBackBandCells);

}  // namespace mosaikon
