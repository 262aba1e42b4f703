/*
 * Converts between UTF-8 bytes and code points, one character at a time; decoding sizes a sequence
 * from its lead byte, then checks the rest, while encoding picks the length from the value.
 */
#include "screen/utf8.h"

namespace mosaikon {

size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& length) {
  // Set before the checks, so a failed decode moves a caller on by one byte; empty text also gives
  // 1.
  length = 1;
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t bytes = Utf8Length(lead);
  if (bytes == 1) return lead;
  if (bytes == 0 || text.size() < bytes) return std::nullopt;
  // The lead's payload bits come first, then six per continuation byte: E2 82 AC goes 0x2, 0x82,
  // 0x20AC.
  char32_t cp = lead & (bytes == 2 ? 0x1F : bytes == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < bytes; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // Some bad sequences pass the lead check: E0 80 80 gives 0, below 0x800, and F4 90 80 80 gives
  // 0x110000.
  if (cp < kLeast[bytes] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  length = bytes;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    // 0x1F600 becomes F0 9F 98 80.
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace mosaikon
