#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mosaikon {

// The glyph a code-page-437 byte shows on a PC screen; 00h and FFh show as blanks.
char32_t Cp437Glyph(uint8_t code);

// The code-page-437 byte for a typed character, if the code page has it.
std::optional<uint8_t> Cp437FromUnicode(char32_t ch);

// Code-page-437 text as UTF-8, for writing to the terminal outside the screen.
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 text as code-page-437 bytes for showing it in cells: a character the code page
// lacks, and each byte that is not part of a valid UTF-8 sequence, shows as unknown.
std::string Cp437FromUtf8(std::string_view text, char unknown = '?');

}  // namespace mosaikon
