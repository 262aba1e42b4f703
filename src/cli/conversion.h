#pragma once
#include <atomic>
#include <ostream>

#include "cli/command_line.h"

namespace mosaikon {

// mosaikon convert: each input loaded and written in the chosen format by the editor's own
// loader and writers, without a terminal. Returns the number of inputs that failed (at
// most 125), each with a line on err. Once stop is set (a signal asks the program to end)
// the output being written is finished and no other is begun; a load in progress stops
// and its picture is not written.
int RunConvert(const CommandLine& line, std::ostream& err, const std::atomic<bool>* stop = nullptr);

// mosaikon show: each input written to out as UTF-8 text with colours.
int RunShow(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace mosaikon
