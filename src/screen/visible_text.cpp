/*
 * Walks the text one decoded character at a time, copying printable ones whole and handing the
 * bytes of the rest to the hex writer.
 */
#include "screen/visible_text.h"

#include "screen/utf8.h"

namespace mosaikon {

namespace {

bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  constexpr char kHex[] = "0123456789abcdef";
  for (unsigned char b : bytes) {
    out += "\\x";
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    size_t length = 1;
    const std::optional<char32_t> cp = DecodeUtf8(text.substr(at), length);
    const std::string_view bytes = text.substr(at, length);
    // A valid control can span two bytes: U+0085 is C2 85 in UTF-8 and comes out as \xc2\x85.
    if (!cp || IsControl(*cp)) {
      AppendEscaped(out, bytes);
    } else {
      out.append(bytes);
    }
    at += length;
  }
  return out;
}

}  // namespace mosaikon
