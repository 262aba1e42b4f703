/*
 * Sends code points through the encoder and back, then gives the decoder bytes that form no
 * character. The expected sizes are worked out here from the code point ranges, so the round trip
 * also has an outside measure.
 */
#include "screen/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace mosaikon {
namespace {

TEST(Utf8, EveryCharacterEncodesAndDecodesBack) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // The jump happens inside the pass, so 0xE000 itself is tested before the loop counts on.
    if (cp == 0xD800) cp = 0xE000;  // surrogates are not characters
    const auto at = static_cast<uint32_t>(cp);
    std::string bytes;
    AppendUtf8(bytes, cp);
    ASSERT_EQ(bytes.size(), cp < 0x80 ? 1u : cp < 0x800 ? 2u : cp < 0x10000 ? 3u : 4u) << at;
    ASSERT_EQ(Utf8Length(static_cast<unsigned char>(bytes[0])), bytes.size()) << at;
    size_t length = 0;
    // The extra x shows that decoding stops at the end of the first character.
    ASSERT_EQ(DecodeUtf8(bytes + "x", length), std::optional<char32_t>(cp)) << at;
    ASSERT_EQ(length, bytes.size()) << at;
  }
  std::string known;
  // Fixed bytes catch a mistake that the encoder and decoder share.
  for (char32_t cp : {U'A', U'é', U'░', U'😀'}) AppendUtf8(known, cp);
  EXPECT_EQ(known, "A\xC3\xA9\xE2\x96\x91\xF0\x9F\x98\x80");
}

TEST(Utf8, WhatIsNoCharacterTakesOneByte) {
  const std::string notCharacters[] = {
      "",                  // nothing
      "\x80",              // a continuation on its own
      "\xC0\x80",          // overlong forms
      "\xC1\xBF",          //
      "\xE0\x80\x80",      //
      "\xF0\x8F\xBF\xBF",  //
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past Unicode
      "\xF5\x80\x80\x80",  //
      "\xFF",              //
      "\xE2\x96",          // cut short
      "\xE2\x41\x91",      // broken by a character
  };
  for (const std::string& text : notCharacters) {
    // Starting from 0, the 1 must come from the decoder, even for empty text.
    size_t length = 0;
    EXPECT_EQ(DecodeUtf8(text, length), std::nullopt) << testing::PrintToString(text);
    EXPECT_EQ(length, 1u) << testing::PrintToString(text);
  }
  for (int lead : {0x80, 0xBF, 0xC0, 0xC1, 0xF5, 0xFF}) {
    EXPECT_EQ(Utf8Length(static_cast<unsigned char>(lead)), 0u) << lead;
  }
}

}  // namespace
}  // namespace mosaikon
