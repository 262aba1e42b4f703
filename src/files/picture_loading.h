#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "files/ansi_interpreter.h"
#include "files/ansi_reading.h"
#include "files/avatar_interpreter.h"
#include "files/bounded_stream.h"
#include "files/byte_stream.h"
#include "files/sauce.h"
#include "files/terminal_state.h"
#include "picture/picture_store.h"
#include "screen/screen.h"

namespace mosaikon {

// The steps of a load that do not depend on who loads: the editor's load on its own screen,
// and the check of a saved file on a screen of its own.

// How many columns a load of a file of that name reads its picture at: asked (1 to the
// limit) when given, else what its record says (a character picture's width, or a binary
// text's in a .bin), else 80; under a reading whose pictures do not grow always 80.
int LoadWidth(const AnsiReading& reading, const std::optional<SauceRecord>& record,
              std::string_view name, int asked);

// Under a reading whose pictures grow: whether a file of that name whose picture part is
// bytes long is a .bin screen image of rows of cols cells, other than one screen of 80; a
// binary-text record says so of 25 rows of 80 too (what would otherwise be read as a screen
// and its status row).
bool TallImage(const AnsiReading& reading, std::string_view name, uint64_t bytes,
               int cols = kScreenCols, bool binaryText = false);
// Reads such a file's rows into store, as wide as store is; whether all of them fitted.
bool ReadTallImage(FileByteStream& stream, uint64_t bytes, PictureStore& store);

// What draws a stream: a screen, the interpreters' state, and the reading.
struct StreamDrawing {
  Screen& screen;
  TerminalState& terminal;
  const AnsiReading& reading;
};

// The picture part of a file's stream (its first pictureBytes) as a load of a file of that
// name reads it: under a reading where a 1Ah ends a picture it ends there, except where
// AVATAR codes are read (a 1Ah may be one's operand).
BoundedByteStream PictureStream(ByteStream& stream, uint64_t pictureBytes,
                                const AnsiReading& reading, std::string_view name);

// Draws picture from the top left as a load of a file of that name does, AVATAR codes where
// the reading reads them in that name. The picture ends up in into (reset first), which
// under a reading whose pictures grow is cols wide and takes every row drawn, and at least
// recordRows; the screen shows its first 24 rows. Whether it fitted within the row limit.
bool DrawStreamPicture(const StreamDrawing& drawing, ByteStream& picture, std::string_view name,
                       int recordRows, int cols, PictureStore& into);

}  // namespace mosaikon
