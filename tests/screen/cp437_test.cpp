#include "screen/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>

namespace mosaikon {
namespace {

// The code point the C library's own "CP437" conversion gives a byte.
std::optional<char32_t> LibraryGlyph(uint8_t code) {
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(code)};
  unsigned char out[4] = {};
  char* inAt = in;
  char* outAt = reinterpret_cast<char*>(out);
  size_t inLeft = sizeof in;
  size_t outLeft = sizeof out;
  const size_t done = iconv(cd, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || outLeft != 0) return std::nullopt;
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

// The code page maps 00h-1Fh and 7Fh to the control characters and FFh to a no-break
// space. On the screen 01h-1Fh and 7Fh are pictures (smileys, arrows, the house) and 00h
// and FFh blanks, so those bytes are checked apart below.
bool ShownOtherThanTheCodePage(int code) {
  return code < 0x20 || code == 0x7F || code == 0xFF;
}

TEST(Cp437, EveryByteShowsTheGlyphTheCLibraryConversionGives) {
  ASSERT_TRUE(LibraryGlyph('A')) << "the C library has no CP437 conversion: "
                                 << std::strerror(errno);
  for (int code = 0; code < 256; ++code) {
    if (ShownOtherThanTheCodePage(code)) continue;
    const std::optional<char32_t> expected = LibraryGlyph(static_cast<uint8_t>(code));
    ASSERT_TRUE(expected) << std::hex << code;
    EXPECT_EQ(static_cast<uint32_t>(Cp437Glyph(static_cast<uint8_t>(code))),
              static_cast<uint32_t>(*expected))
        << "byte " << std::hex << code;
  }
}

TEST(Cp437, ControlBytesShowAsPicturesAndTheTwoBlanksAsSpaces) {
  EXPECT_EQ(Cp437Glyph(0x00), U' ');
  EXPECT_EQ(Cp437Glyph(0xFF), U' ');
  EXPECT_EQ(LibraryGlyph(0xFF), std::optional<char32_t>(U'\u00A0'));
  // Each picture is printable, outside ASCII and the code page's other glyphs, and its own.
  std::set<char32_t> others;
  for (int code = 0x20; code < 0xFF; ++code) {
    if (code != 0x7F) others.insert(Cp437Glyph(static_cast<uint8_t>(code)));
  }
  std::set<char32_t> pictures;
  for (int code = 0x01; code <= 0x7F; code = code == 0x1F ? 0x7F : code + 1) {
    const char32_t glyph = Cp437Glyph(static_cast<uint8_t>(code));
    EXPECT_GE(glyph, U'\u00A1') << std::hex << code;
    EXPECT_FALSE(others.count(glyph)) << std::hex << code;
    EXPECT_TRUE(pictures.insert(glyph).second) << std::hex << code;
  }
  EXPECT_EQ(Cp437Glyph(0x01), U'☺');
  EXPECT_EQ(Cp437Glyph(0x1F), U'▼');
  EXPECT_EQ(Cp437Glyph(0x7F), U'⌂');
}

TEST(Cp437, EveryGlyphTypedGivesItsByteBack) {
  for (int code = 0x01; code < 0xFF; ++code) {
    EXPECT_EQ(Cp437FromUnicode(Cp437Glyph(static_cast<uint8_t>(code))),
              std::optional<uint8_t>(static_cast<uint8_t>(code)))
        << std::hex << code;
  }
}

}  // namespace
}  // namespace mosaikon
