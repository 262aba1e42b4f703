#pragma once
#include <ostream>

#include "cli/command_line.h"

namespace mosaikon {

// mosaikon convert: each input loaded and written in the chosen format by the editor's own
// loader and writers, without a terminal. Returns the number of inputs that failed (at
// most 125), each with a line on err.
int RunConvert(const CommandLine& line, std::ostream& err);

// mosaikon show: each input written to out as UTF-8 text with colours.
int RunShow(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace mosaikon
