#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace mosaikon {

// A string capability of the terminal's description, when it has one.
std::optional<std::string> Capability(const char* name);

// Terminfo padding ("$<5>") is for curses' output routines, not for a raw write.
std::string WithoutPadding(std::string s);

// Writes bytes straight to the terminal, past curses' buffer.
void WriteAll(std::string_view bytes);

}  // namespace mosaikon
