#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace mosaikon {

// The key strings of the terminal description curses has set up.
std::vector<TerminfoKey> CurrentTerminfoKeys();

// The key strings of the named terminal's description, read from the system's terminfo
// database; none if it has no such entry. Leaves the current terminal as it was.
std::optional<std::vector<TerminfoKey>> LoadTerminfoKeys(const std::string& term);

}  // namespace mosaikon
