/*
 * Checks VisibleText against a table: printable ASCII and whole printable UTF-8 characters pass
 * unchanged, while each byte of a control or broken sequence becomes \x and two lowercase hex
 * digits.
 */
#include "screen/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mosaikon {
namespace {

TEST(VisibleText, ControlsAndBrokenBytesAreShownPrintableTextKept) {
  struct Case {
    std::string text, shown;
  };
  // Literals are split after \x9b because the hex escape would also swallow the 3 and 1 that
  // follow; the explicit length 7 keeps the text beyond the NUL.
  const Case cases[] = {
      {"pic.ans", "pic.ans"},
      {"caf\xc3\xa9 \xe2\x96\x91.ans", "caf\xc3\xa9 \xe2\x96\x91.ans"},
      {"a\x1b]0;owned\x07.ans", "a\\x1b]0;owned\\x07.ans"},
      {"\x1b[2J", "\\x1b[2J"},
      {"tab\there\nnew\rline\x7f", "tab\\x09here\\x0anew\\x0dline\\x7f"},
      {"raw \x9b"
       "31m",
       "raw \\x9b31m"},  // a lone CSI byte
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\xc2\\x9b31m"},                // CSI as a character
      {"cut \xe2\x96", "cut \\xe2\\x96"},  // a character cut short
      {std::string("nul\0end", 7), "nul\\x00end"},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace mosaikon
