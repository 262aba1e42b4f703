#include "files/read_back.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "files/byte_stream.h"
#include "files/picture_loading.h"
#include "files/prompter.h"
#include "files/sauce.h"
#include "files/terminal_state.h"
#include "files/text_cursor.h"
#include "screen/screen.h"

namespace mosaikon {

namespace {
bool Blank(uint8_t ch) {
  return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}
}  // namespace

bool LooksTheSame(ScreenCell a, ScreenCell b, bool ice) {
  if (a == b) return true;
  // The foreground of a blank cannot be seen, so only background bits count. Blanks with 1Fh and
  // 17h look the same; 9Fh and 1Fh look the same without ice (both 10h) but differ with it (90h
  // against 10h).
  const uint8_t background = ice ? 0xF0 : 0x70;
  return Blank(a.ch) && Blank(b.ch) && (a.attr & background) == (b.attr & background);
}

namespace {

// Adds the cells of row (a picture's, and the same row read back; either may be empty or
// narrower) that do not look the same, over cols columns, to difference.
void CompareRow(int row, std::span<const ScreenCell> picture, std::span<const ScreenCell> loaded,
                int cols, bool ice, ReadBackDifference& difference) {
  const auto cell = [](std::span<const ScreenCell> cells, int col) {
    return static_cast<size_t>(col) <= cells.size() ? cells[static_cast<size_t>(col - 1)]
                                                    : PictureStore::kBlank;
  };
  for (int col = 1; col <= cols; ++col) {
    if (LooksTheSame(cell(picture, col), cell(loaded, col), ice)) continue;
    if (difference.cells++ == 0) {
      difference.row = row;
      difference.col = col;
    }
  }
}

std::span<const ScreenCell> RowOf(ConstCellGrid grid, int row) {
  return row <= grid.Rows() ? grid.Row(row) : std::span<const ScreenCell>{};
}

}  // namespace

ReadBackDifference CompareRows(ConstCellGrid picture, ConstCellGrid loaded, bool ice) {
  ReadBackDifference difference;
  const int rows = std::max(picture.Rows(), loaded.Rows());
  const int cols = std::max(picture.Cols(), loaded.Cols());
  for (int row = 1; row <= rows; ++row) {
    CompareRow(row, RowOf(picture, row), RowOf(loaded, row), cols, ice, difference);
  }
  return difference;
}

namespace {

// LoadBack into a store given (one that may keep only some rows); false when the file does
// not open.
bool LoadInto(const std::string& name, const AnsiReading& reading, const std::atomic<bool>* stop,
              PictureStore& into) {
  FileByteStream stream;
  stream.StopWhen(stop);
  if (!stream.Open(name)) return false;
  const SauceSplit split = ReadSauce(name, static_cast<uint64_t>(stream.Length()));
  const int cols = LoadWidth(reading, split.record, name, 0);
  if (TallImage(reading, name, split.pictureBytes, cols,
                split.record && split.record->dataType == kBinaryTextType)) {
    into.Reset(PictureStore::kBlank, cols);
    ReadTallImage(stream, split.pictureBytes, into);
    return true;
  }
  // As the program starts, and as a load begins.
  Screen screen;
  TerminalState terminal;
  terminal.TerminalInit(7, 7, kPictureRows, kScreenCols);
  TextCursor(screen, terminal).ClearScreenPlain();
  BoundedByteStream picture = PictureStream(stream, split.pictureBytes, reading, name);
  DrawStreamPicture({screen, terminal, reading}, picture, name,
                    split.record ? split.record->RowsUpTo(PictureStore::kMaxRows) : 0, cols, into);
  return true;
}

}  // namespace

std::optional<PictureStore> LoadBack(const std::string& name, const AnsiReading& reading,
                                     const std::atomic<bool>* stop) {
  PictureStore into;
  if (!LoadInto(name, reading, stop, into)) return std::nullopt;
  return into;
}

namespace {

// What a load under one reading makes of the saved file, as far as the check looks at it,
// taken from the rows of the picture and of the file read back, one after another.
struct Reread {
  explicit Reread(bool iceColours) : ice(iceColours) {}

  // Row row of both (either may be empty), compared over cols columns.
  void Add(int row, std::span<const ScreenCell> picture, std::span<const ScreenCell> loaded,
           int across) {
    CompareRow(row, picture, loaded, across, ice, difference);
    if (difference.cells == 0 || shownFromFirst || loaded.empty()) return;
    // Counted along the rows read back, as wide as they are.
    const auto width = static_cast<int64_t>(loaded.size());
    const int64_t first = (difference.row - 1) * width + (difference.col - 1);
    const int64_t start = (row - 1) * width;
    for (int64_t at = std::max(first - start, int64_t{0}); at < width; ++at) {
      if (!Blank(loaded[static_cast<size_t>(at)].ch)) {
        shownFromFirst = true;
        break;
      }
    }
  }

  bool ice;
  ReadBackDifference difference;  // from the picture
  int rows = 0;
  int cols = 0;
  // Whether a character shows from the first cell that differs on (counted along the rows
  // read back).
  bool shownFromFirst = false;
};

Reread Sum(ConstCellGrid picture, ConstCellGrid loaded, bool ice) {
  Reread back(ice);
  back.rows = loaded.Rows();
  back.cols = loaded.Cols();
  const int cols = std::max(picture.Cols(), loaded.Cols());
  for (int row = 1; row <= std::max(picture.Rows(), loaded.Rows()); ++row) {
    back.Add(row, RowOf(picture, row), RowOf(loaded, row), cols);
  }
  return back;
}

// The columns a load under reading reads the named file at.
int ColsOnLoad(const std::string& name, const AnsiReading& reading) {
  FileByteStream stream;
  if (!stream.Open(name)) return kScreenCols;
  return LoadWidth(reading, ReadSauce(name, static_cast<uint64_t>(stream.Length())).record, name,
                   0);
}

// The file read back under reading a band of rows at a time, each band compared with the
// picture and dropped before the next is read, so that a large picture is never there
// twice; none when the file does not open. Where the rows kept cannot be trusted (a scroll
// across a band's edge), the whole picture is read back once.
std::optional<Reread> ReadBand(const std::string& name, ConstCellGrid picture,
                               const AnsiReading& reading, bool ice, size_t bandCells) {
  const int width = std::max(1, ColsOnLoad(name, reading));
  const size_t rows = std::clamp(bandCells / static_cast<size_t>(width), size_t{kPictureRows},
                                 size_t{PictureStore::kMaxRows});
  const int band = static_cast<int>(rows);
  Reread back(ice);
  int cols = 0;
  // One store for every band: the room the first took is there for the next.
  PictureStore into;
  for (int top = 1; top == 1 || top <= back.rows; top += band) {
    into.KeepOnly(top, top + band - 1);
    if (!LoadInto(name, reading, nullptr, into)) return std::nullopt;
    if (into.Mixed()) {
      const std::optional<PictureStore> whole = LoadBack(name, reading);
      if (!whole) return std::nullopt;
      return Sum(picture, whole->Grid(), ice);
    }
    back.rows = into.Height();
    back.cols = into.Width();
    cols = std::max(picture.Cols(), back.cols);
    for (int row = top; row <= std::min(top + band - 1, back.rows); ++row) {
      back.Add(row, RowOf(picture, row), into.Row(row), cols);
    }
  }
  // Rows only the picture has are compared with blanks.
  for (int row = back.rows + 1; row <= picture.Rows(); ++row)
    back.Add(row, picture.Row(row), {}, cols);
  return back;
}

std::string LossOf(const AnsiReading& other, ConstCellGrid picture, const Reread& loaded) {
  const std::string under = "; under --read=" + std::string(other.option);
  for (int row = loaded.rows + 1; row <= picture.Rows(); ++row) {
    const auto cells = picture.Row(row);
    if (std::any_of(cells.begin(), cells.end(),
                    [](const ScreenCell& cell) { return !Blank(cell.ch); })) {
      const std::string last = std::to_string(loaded.rows);
      return under + " rows past " + last + " pile onto row " + last;
    }
  }
  const ReadBackDifference& difference = loaded.difference;
  if (difference.cells == 0) return {};
  // Nothing drawn from the first cell that differs on: the picture ended there.
  const int64_t first = static_cast<int64_t>(difference.row - 1) * loaded.cols +
                        static_cast<int64_t>(difference.col - 1);
  if (first >= static_cast<int64_t>(loaded.rows) * loaded.cols || loaded.shownFromFirst) {
    return {};
  }
  return under + " it ends at (" + std::to_string(difference.row) + ", " +
         std::to_string(difference.col) + ")";
}

}  // namespace

std::string LossUnder(const AnsiReading& other, ConstCellGrid picture, ConstCellGrid loaded,
                      bool ice) {
  return LossOf(other, picture, Sum(picture, loaded, ice));
}

std::string ReadBackNotice(std::string_view name, const ReadBackDifference& difference,
                           const AnsiReading* exactUnder, std::string_view otherLoss) {
  if (difference.cells == 0) {
    const std::string wordings[] = {"Saved " + std::string(name) + std::string(otherLoss),
                                    "Saved" + std::string(otherLoss)};
    for (const std::string& wording : wordings) {
      if (FitStatusRow(wording) == wording) return wording;
    }
    return FitStatusRow(wordings[1]);
  }
  const bool one = difference.cells == 1;
  const std::string count = std::to_string(difference.cells) + (one ? " cell" : " cells");
  const std::string differ = one ? " differs" : " differ";
  const std::string at =
      "(" + std::to_string(difference.row) + ", " + std::to_string(difference.col) + ")";
  const std::string exact =
      exactUnder != nullptr ? "; exact under --read=" + std::string(exactUnder->option) : "";
  // The longest wording that fits the status row: the count, the first cell and the hint
  // matter more than the other reading's loss, the name just typed and the words around them.
  std::vector<std::string> wordings;
  for (const std::string& hint : {exact + std::string(otherLoss), exact}) {
    wordings.push_back("Saved " + std::string(name) + "; " + count +
                       " will load back differently, first at " + at + hint);
    wordings.push_back("Saved; " + count + " will load back differently, first at " + at + hint);
    wordings.push_back("Saved; " + count + differ + " on reload, first " + at + hint);
  }
  for (const std::string& wording : wordings) {
    if (FitStatusRow(wording) == wording) return wording;
  }
  return FitStatusRow(count + differ + " on reload, first " + at + exact);
}

ReadBackCheck CheckReadBack(const std::string& name, ConstCellGrid picture,
                            const AnsiReading& reading, bool ice, size_t bandCells) {
  const std::optional<Reread> back = ReadBand(name, picture, reading, ice, bandCells);
  if (!back) return {};
  const ReadBackDifference& difference = back->difference;
  const AnsiReading* exactUnder = nullptr;
  std::string loss;
  for (const AnsiReading* other : kReadings) {
    if (other->name == reading.name) continue;
    const std::optional<Reread> again = ReadBand(name, picture, *other, ice, bandCells);
    if (!again) continue;
    if (difference.cells > 0 && again->difference.cells == 0) {
      exactUnder = other;
    } else if (loss.empty()) {
      loss = LossOf(*other, picture, *again);
    }
  }
  if (difference.cells == 0 && loss.empty()) return {};
  return {difference.cells, ReadBackNotice(name, difference, exactUnder, loss)};
}

}  // namespace mosaikon
