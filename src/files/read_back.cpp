/*
 * Checks a saved file by loading it again and comparing the result with the picture. CheckReadBack
 * has LoadBack draw the file into a store of its own, and CompareRows counts the cells that look
 * different. If there are some, it repeats this under the other readings to find one that gives
 * the picture back, and ReadBackNotice words the outcome for the status row.
 */
#include "files/read_back.h"

#include <algorithm>

#include "files/avatar_interpreter.h"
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

ReadBackDifference CompareRows(std::span<const ScreenCell> picture,
                               std::span<const ScreenCell> loaded, bool ice) {
  ReadBackDifference difference;
  const size_t cells = std::max(picture.size(), loaded.size());
  for (size_t i = 0; i < cells; ++i) {
    // Past the end of the shorter picture kBlank stands in, so extra rows of blanks on black count
    // as no difference.
    const ScreenCell want = i < picture.size() ? picture[i] : PictureStore::kBlank;
    const ScreenCell got = i < loaded.size() ? loaded[i] : PictureStore::kBlank;
    if (LooksTheSame(want, got, ice)) continue;
    // The increment both counts the cell and picks out the first one. Index 165 gives row 3,
    // column 6, as 165 is two rows of 80 and 5 more.
    if (difference.cells++ == 0) {
      difference.row = static_cast<int>(i / kScreenCols) + 1;
      difference.col = static_cast<int>(i % kScreenCols) + 1;
    }
  }
  return difference;
}

std::optional<PictureStore> LoadBack(const std::string& name, const AnsiReading& reading) {
  FileByteStream stream;
  if (!stream.Open(name)) return std::nullopt;
  const SauceSplit split = ReadSauce(name, static_cast<uint64_t>(stream.Length()));
  PictureStore into;
  if (TallImage(reading, name, split.pictureBytes)) {
    // Whether all rows fitted is not passed on; rows beyond the limit show up as differences when
    // the result is compared.
    ReadTallImage(stream, split.pictureBytes, into);
    return into;
  }
  // As the program starts, and as a load begins.
  Screen screen;
  // Screen, terminal state and interpreters are all local, so nothing from an earlier drawing
  // affects the result and the editor's own screen is left alone.
  TerminalState terminal;
  terminal.TerminalInit(7, 7, kPictureRows, kScreenCols);
  TextCursor(screen, terminal).ClearScreenPlain();
  AnsiInterpreter ansi(screen, terminal);
  ansi.SetReading(reading);
  AvatarInterpreter avatar(screen, terminal, ansi);
  BoundedByteStream picture = PictureStream(stream, split.pictureBytes, reading, name);
  // Without a record the row count is 0, which asks for no growth beyond what was drawn.
  DrawStreamPicture({screen, terminal, ansi, avatar, reading}, picture, name,
                    split.record ? split.record->Rows() : 0, into);
  return into;
}

std::string ReadBackNotice(std::string_view name, const ReadBackDifference& difference,
                           const AnsiReading* exactUnder) {
  const std::string count =
      std::to_string(difference.cells) + (difference.cells == 1 ? " cell" : " cells");
  const std::string at =
      "(" + std::to_string(difference.row) + ", " + std::to_string(difference.col) + ")";
  const std::string hint =
      exactUnder != nullptr ? "; exact under --read=" + std::string(exactUnder->option) : "";
  // The longest wording that fits the status row: the count, the first cell and the hint
  // matter more than the name just typed and the words around them.
  const std::string wordings[] = {
      "Saved " + std::string(name) + "; " + count + " will load back differently, first at " + at +
          hint,
      "Saved; " + count + " will load back differently, first at " + at + hint,
      "Saved; " + count + " differ on reload, first " + at + hint,
  };
  for (const std::string& wording : wordings) {
    // A wording fits when FitStatusRow returns it unchanged, that is within 78 bytes. For "5
    // cells" at "(3, 6)" without a hint, the first wording takes 59 bytes besides the name, so a
    // name of up to 19 bytes is kept.
    if (FitStatusRow(wording) == wording) return wording;
  }
  // When even the shortest wording is too long, the cut falls at the start, so the position and
  // the hint survive.
  return FitStatusRow(count + " differ on reload, first " + at + hint);
}

ReadBackCheck CheckReadBack(const std::string& name, std::span<const ScreenCell> picture,
                            const AnsiReading& reading, bool ice) {
  const std::optional<PictureStore> back = LoadBack(name, reading);
  // A file that does not open gives the same empty result as one that loads back exactly.
  if (!back) return {};
  const ReadBackDifference difference = CompareRows(picture, back->Cells(), ice);
  if (difference.cells == 0) return {};
  const AnsiReading* exactUnder = nullptr;
  // Each pass loads the whole file again, which happens only once a difference is known. When
  // several readings match, the last in kReadings is the one named.
  for (const AnsiReading* other : kReadings) {
    if (other->name == reading.name) continue;
    const std::optional<PictureStore> again = LoadBack(name, *other);
    if (again && CompareRows(picture, again->Cells(), ice).cells == 0) exactUnder = other;
  }
  return {difference.cells, ReadBackNotice(name, difference, exactUnder)};
}

}  // namespace mosaikon
