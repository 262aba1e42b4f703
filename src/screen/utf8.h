#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mosaikon {

// How many bytes the UTF-8 character a lead byte starts takes: 1 to 4, or 0 for a byte that
// starts none (a continuation byte, or one only overlong forms and values past Unicode use).
size_t Utf8Length(unsigned char lead);

// One character of UTF-8 text: its code point, or nothing for a byte that does not start a
// valid sequence; length is the bytes it takes (1 for an invalid byte).
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& length);

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace mosaikon
