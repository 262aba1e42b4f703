#include "files/picture_loading.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "files/screen_image.h"

namespace mosaikon {

namespace {

bool IsBin(std::string_view name) {
  constexpr std::string_view kBin = ".bin";
  if (name.size() < kBin.size()) return false;
  std::string end(name.substr(name.size() - kBin.size()));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == kBin;
}

// Rows 1-24 of a picture on the screen, as far as it reaches across.
void ShowTop(const PictureStore& picture, Screen& screen) {
  const auto cols = static_cast<size_t>(std::min(kScreenCols, picture.Width()));
  for (int r = 1; r <= kPictureRows; ++r) {
    const auto to = screen.Cells().begin() + static_cast<std::ptrdiff_t>(r - 1) * kScreenCols;
    std::copy_n(picture.Row(r).begin(), cols, to);
    std::fill(to + static_cast<std::ptrdiff_t>(cols), to + kScreenCols, PictureStore::kBlank);
  }
}

}  // namespace

int LoadWidth(const AnsiReading& reading, const std::optional<SauceRecord>& record,
              std::string_view name, int asked) {
  if (!reading.rowsBelowBottom) return kScreenCols;
  if (asked >= 1 && asked <= PictureStore::kMaxCols) return asked;
  if (!record || (record->dataType != 1 && !(record->dataType == 5 && IsBin(name))))
    return kScreenCols;
  const int said = record->Cols();
  return said >= 1 && said <= PictureStore::kMaxCols ? said : kScreenCols;
}

bool TallImage(const AnsiReading& reading, std::string_view name, uint64_t bytes, int cols,
               bool binaryText) {
  const uint64_t rowBytes = 2 * static_cast<uint64_t>(cols);
  if (!reading.rowsBelowBottom || !IsBin(name) || bytes == 0 || bytes % rowBytes != 0) return false;
  // One screen of 80 is the plain screen image, which the load asks about.
  return cols != kScreenCols || bytes > kScreenImageBytes || binaryText;
}

bool ReadTallImage(FileByteStream& stream, uint64_t bytes, PictureStore& store) {
  const size_t rowBytes = 2 * static_cast<size_t>(store.Width());
  const uint64_t rows = bytes / rowBytes;
  const bool fits =
      store.GrowTo(static_cast<int>(std::min<uint64_t>(rows, PictureStore::kMaxRows + 1)));
  std::vector<uint8_t> row(rowBytes);
  // Only the picture's rows: a record may follow them.
  const int last =
      static_cast<int>(std::min<uint64_t>(rows, static_cast<uint64_t>(store.Height())));
  for (int r = 1; r <= last; ++r) {
    const size_t got = stream.ReadBlock(row.data(), row.size());
    const auto cells = store.Row(r);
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
                       int recordRows, int cols, PictureStore& into) {
  Screen& screen = drawing.screen;
  TerminalState& terminal = drawing.terminal;
  const AnsiReading& reading = drawing.reading;
  screen.SetCursor(1, 1);
  terminal.row = 1;
  terminal.col = 1;
  // Under a reading whose lines go on below the screen, the picture grows down to them and
  // its lines wrap at its own width.
  const bool grows = reading.rowsBelowBottom;
  into.Reset(PictureStore::kBlank, grows ? cols : kScreenCols);
  AnsiInterpreter ansi(screen, terminal, grows ? &into : nullptr);
  ansi.SetReading(reading);
  AvatarInterpreter avatar(screen, terminal, ansi);
  avatar.SetCodesRead(ReadsAvatarCodes(reading, name));
  const int16_t right = terminal.right;
  terminal.right = static_cast<int16_t>(into.Width());
  avatar.DrawStream(picture);
  // The text cursor after the load stays on the screen's columns.
  terminal.right = right;
  terminal.col = std::min(terminal.col, right);
  bool whole = true;
  if (grows) {
    whole = !ansi.CutShort();
    // The record may say the picture goes on below the last row drawn.
    if (recordRows > 0 && !into.GrowTo(recordRows)) whole = false;
    ShowTop(into, screen);
  } else {
    std::copy_n(screen.Cells().begin(), static_cast<size_t>(kPictureCells), into.Row(1).begin());
  }
  return whole;
}

}  // namespace mosaikon
