#pragma once
#include <span>
#include <string_view>

#include "files/ansi_reading.h"
#include "screen/screen.h"

namespace mosaikon {

// The stream formats whose files are read back through the interpreters.
enum class StreamFormat { Ansi, Avatar };

// How many cells of rows 1-24 hold a character that the saved file, read again under
// reading, gives as a control or code rather than as that character. Runs of four or more
// in an AVATAR file are repeat codes, whose character only the ANSI controls change.
int CellsReadBackDifferently(std::span<const ScreenCell> rows, StreamFormat format,
                             const AnsiReading& reading, std::string_view fileName);
// The same for rows 1-24 of the screen.
int CellsReadBackDifferently(const Screen& screen, StreamFormat format, const AnsiReading& reading,
                             std::string_view fileName);

}  // namespace mosaikon
