/*
 * Turns a picture file's bytes into rows of a PictureStore. TallImage recognises a .bin image
 * taller than the screen, and ReadTallImage copies its rows straight in. For a stream,
 * PictureStream sets where the picture ends and DrawStreamPicture runs the interpreters over it,
 * then makes store and screen agree on the first 24 rows. ReadTallImage and DrawStreamPicture
 * return false when the row limit cut the picture.
 */
#include "files/picture_loading.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "files/screen_image.h"

namespace mosaikon {

namespace {
constexpr size_t kRowBytes = 160;
}  // namespace

bool TallImage(const AnsiReading& reading, std::string_view name, uint64_t bytes) {
  constexpr std::string_view kBin = ".bin";
  // The length is checked before substr, since a name shorter than four characters would make the
  // start position wrap round.
  if (!reading.rowsBelowBottom || name.size() < kBin.size()) return false;
  std::string end(name.substr(name.size() - kBin.size()));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == kBin && bytes > kScreenImageBytes && bytes % kRowBytes == 0;
}

bool ReadTallImage(FileByteStream& stream, uint64_t bytes, PictureStore& store) {
  const uint64_t rows = bytes / kRowBytes;
  // Held to one past the limit, so a huge count neither overflows int nor passes for a fit: 12000
  // rows become 10001, GrowTo stops at 10000 and returns false.
  const bool fits =
      store.GrowTo(static_cast<int>(std::min<uint64_t>(rows, PictureStore::kMaxRows + 1)));
  std::array<uint8_t, kRowBytes> row{};
  for (int r = 1; r <= store.Height(); ++r) {
    const size_t got = stream.ReadBlock(row.data(), row.size());
    const auto cells = store.Row(r);
    // Half a cell at the end of a short read is dropped: 7 bytes give 3 cells, and the rest of the
    // row keeps what the store held.
    for (size_t c = 0; c < got / 2; ++c) cells[c] = ScreenCell{row[2 * c], row[2 * c + 1]};
    if (got < row.size()) break;
  }
  return fits;
}

BoundedByteStream PictureStream(ByteStream& stream, uint64_t pictureBytes,
                                const AnsiReading& reading, std::string_view name) {
  return BoundedByteStream(stream, pictureBytes,
                           reading.endOfFileByteEnds && !ReadsAvatarCodes(reading, name));
}

bool DrawStreamPicture(const StreamDrawing& drawing, ByteStream& picture, std::string_view name,
                       int recordRows, PictureStore& into) {
  Screen& screen = drawing.screen;
  const AnsiReading& reading = drawing.reading;
  screen.SetCursor(1, 1);
  drawing.terminal.row = 1;
  drawing.terminal.col = 1;
  drawing.avatar.SetCodesRead(ReadsAvatarCodes(reading, name));
  into.Reset();
  // Under a reading whose lines go on below the screen, the picture grows down to them.
  const bool grows = reading.rowsBelowBottom;
  if (grows) drawing.ansi.DrawInto(&into);
  drawing.avatar.DrawStream(picture);
  // The interpreter belongs to the caller, so the choice made for this name does not outlast the
  // drawing.
  drawing.avatar.SetCodesRead(true);
  bool whole = true;
  constexpr size_t kShown = static_cast<size_t>(kPictureCells);
  if (grows) {
    whole = !drawing.ansi.CutShort();
    drawing.ansi.DrawInto(nullptr);
    // The record may say the picture goes on below the last row drawn.
    if (recordRows > 0 && !into.GrowTo(recordRows)) whole = false;
    std::copy_n(into.Row(1).begin(), kShown, screen.Cells().begin());
  } else {
    std::copy_n(screen.Cells().begin(), kShown, into.Row(1).begin());
  }
  return whole;
}

}  // namespace mosaikon
