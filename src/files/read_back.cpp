#include "files/read_back.h"

#include <algorithm>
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
  const uint8_t background = ice ? 0xF0 : 0x70;
  return Blank(a.ch) && Blank(b.ch) && (a.attr & background) == (b.attr & background);
}

ReadBackDifference CompareRows(ConstCellGrid picture, ConstCellGrid loaded, bool ice) {
  ReadBackDifference difference;
  const auto cell = [](ConstCellGrid grid, int row, int col) {
    return grid.Holds(row, col) ? grid.At(row, col) : PictureStore::kBlank;
  };
  const int rows = std::max(picture.Rows(), loaded.Rows());
  const int cols = std::max(picture.Cols(), loaded.Cols());
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= cols; ++col) {
      if (LooksTheSame(cell(picture, row, col), cell(loaded, row, col), ice)) continue;
      if (difference.cells++ == 0) {
        difference.row = row;
        difference.col = col;
      }
    }
  }
  return difference;
}

std::optional<PictureStore> LoadBack(const std::string& name, const AnsiReading& reading,
                                     const std::atomic<bool>* stop) {
  FileByteStream stream;
  stream.StopWhen(stop);
  if (!stream.Open(name)) return std::nullopt;
  const SauceSplit split = ReadSauce(name, static_cast<uint64_t>(stream.Length()));
  PictureStore into;
  const int cols = LoadWidth(reading, split.record, name, 0);
  if (TallImage(reading, name, split.pictureBytes, cols,
                split.record && split.record->dataType == kBinaryTextType)) {
    into.Reset(PictureStore::kBlank, cols);
    ReadTallImage(stream, split.pictureBytes, into);
    return into;
  }
  // As the program starts, and as a load begins.
  Screen screen;
  TerminalState terminal;
  terminal.TerminalInit(7, 7, kPictureRows, kScreenCols);
  TextCursor(screen, terminal).ClearScreenPlain();
  BoundedByteStream picture = PictureStream(stream, split.pictureBytes, reading, name);
  DrawStreamPicture({screen, terminal, reading}, picture, name,
                    split.record ? split.record->RowsUpTo(PictureStore::kMaxRows) : 0, cols, into);
  return into;
}

std::string LossUnder(const AnsiReading& other, ConstCellGrid picture, ConstCellGrid loaded,
                      bool ice) {
  const std::string under = "; under --read=" + std::string(other.option);
  for (int row = loaded.Rows() + 1; row <= picture.Rows(); ++row) {
    const auto cells = picture.Row(row);
    if (std::any_of(cells.begin(), cells.end(),
                    [](const ScreenCell& cell) { return !Blank(cell.ch); })) {
      const std::string last = std::to_string(loaded.Rows());
      return under + " rows past " + last + " pile onto row " + last;
    }
  }
  const ReadBackDifference difference = CompareRows(picture, loaded, ice);
  if (difference.cells == 0) return {};
  // Nothing drawn from the first cell that differs on: the picture ended there.
  const std::span<const ScreenCell> cells = loaded.cells;
  const size_t first =
      static_cast<size_t>(difference.row - 1) * static_cast<size_t>(loaded.Cols()) +
      static_cast<size_t>(difference.col - 1);
  if (first >= cells.size() ||
      !std::all_of(cells.begin() + static_cast<std::ptrdiff_t>(first), cells.end(),
                   [](const ScreenCell& cell) { return Blank(cell.ch); })) {
    return {};
  }
  return under + " it ends at (" + std::to_string(difference.row) + ", " +
         std::to_string(difference.col) + ")";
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
                            const AnsiReading& reading, bool ice) {
  const std::optional<PictureStore> back = LoadBack(name, reading);
  if (!back) return {};
  const ReadBackDifference difference = CompareRows(picture, back->Grid(), ice);
  const AnsiReading* exactUnder = nullptr;
  std::string loss;
  for (const AnsiReading* other : kReadings) {
    if (other->name == reading.name) continue;
    const std::optional<PictureStore> again = LoadBack(name, *other);
    if (!again) continue;
    if (difference.cells > 0 && CompareRows(picture, again->Grid(), ice).cells == 0) {
      exactUnder = other;
    } else if (loss.empty()) {
      loss = LossUnder(*other, picture, again->Grid(), ice);
    }
  }
  if (difference.cells == 0 && loss.empty()) return {};
  return {difference.cells, ReadBackNotice(name, difference, exactUnder, loss)};
}

}  // namespace mosaikon
