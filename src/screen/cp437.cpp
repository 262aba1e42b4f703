/*
 * Converts between code page 437 bytes and Unicode, one character at a time or for whole strings.
 * Two glyph tables give the byte-to-glyph direction, and a sorted table built from them on first
 * use gives the way back, so both directions follow the same data. The string functions only add
 * the UTF-8 coding around these lookups.
 */
#include "screen/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "screen/utf8.h"

namespace mosaikon {

namespace {

// Glyphs of 00h-1Fh and 7Fh-FFh; 20h-7Eh are ASCII.
constexpr char32_t kLow[32] = {U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙',
                               U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄', U'↕', U'‼', U'¶', U'§',
                               U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
// Entry 0 is 7Fh, so code 82h is entry 3, é.
constexpr char32_t kHigh[129] = {
    U'⌂', U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì',
    U'Ä', U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£',
    U'¥', U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½',
    U'¼', U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║',
    U'╗', U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔',
    U'╩', U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪',
    U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',
    U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷',
    U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' '};

}  // namespace

char32_t Cp437Glyph(uint8_t code) {
  if (code < 0x20) return kLow[code];
  if (code < 0x7F) return code;
  return kHigh[code - 0x7F];
}

std::optional<uint8_t> Cp437FromUnicode(char32_t ch) {
  // ASCII skips the table, so a space gives 20h and not another code that shows as a blank. 7Fh
  // goes on to the search and is not found, since the code page shows ⌂ there.
  if (ch >= 0x20 && ch < 0x7F) return static_cast<uint8_t>(ch);
  // Sorted once, so each typed character is a binary search.
  static const auto kReverse = [] {
    std::array<std::pair<char32_t, uint8_t>, 256> table{};
    for (int code = 0; code < 256; ++code) {
      table[static_cast<size_t>(code)] = {Cp437Glyph(static_cast<uint8_t>(code)),
                                          static_cast<uint8_t>(code)};
    }
    // The sort is by glyph, with equal glyphs left in code order.
    std::stable_sort(table.begin(), table.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return table;
  }();
  if (ch == U' ') return std::nullopt;  // blanks of 00h/FFh are not typed characters
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), ch,
                             [](const auto& entry, char32_t c) { return entry.first < c; });
  // The search stops at the first glyph not below ch, which may be a different one.
  if (it == kReverse.end() || it->first != ch) return std::nullopt;
  return it->second;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // Control codes come out as their pictures: a 0Ah byte becomes ◙, not a line break.
  for (unsigned char c : text) AppendUtf8(out, Cp437Glyph(c));
  return out;
}

std::string Cp437FromUtf8(std::string_view text, char unknown) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t length = 1;
    const std::optional<char32_t> cp = DecodeUtf8(text.substr(at), length);
    const std::optional<uint8_t> code = cp ? Cp437FromUnicode(*cp) : std::nullopt;
    out.push_back(code ? static_cast<char>(*code) : unknown);
    // Moves past the whole sequence just decoded: the two bytes of é give the single byte 82h.
    at += length;
  }
  return out;
}

}  // namespace mosaikon
