/*
 * Runs StandardSigns over byte streams made up in the test and checks the signs it finds: a line
 * feed with no carriage return before it, and a 24-bit colour code. BlockStream plays the source,
 * StandardSigns wraps it, and the test pulls bytes through one at a time until the end. The signs
 * are asked for only after that, since they build up as the bytes go by.
 */
#include "files/standard_signs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mosaikon {
namespace {

// A stream that hands its bytes out in the blocks given, so that a sign split across two
// reads is seen too.
class BlockStream : public ByteStream {
 public:
  explicit BlockStream(std::vector<std::string> blocks) : blocks_(std::move(blocks)) {}

 protected:
  // The pointers lead into strings that blocks_ owns, which stay put because nothing changes the
  // vector after construction.
  bool NextBlock(const uint8_t*& begin, const uint8_t*& end) override {
    if (next_ == blocks_.size()) return false;
    const std::string& b = blocks_[next_++];
    begin = reinterpret_cast<const uint8_t*>(b.data());
    end = begin + b.size();
    return true;
  }

 private:
  std::vector<std::string> blocks_;
  size_t next_ = 0;
};

TEST(StandardSigns, SeesLoneLineFeedsAndTrueColourAndPassesEveryByteOn) {
  const struct {
    const char* what;
    std::vector<std::string> blocks;
    bool loneLineFeed, trueColour;
  } cases[] = {
      {"CR LF only", {"one\r\ntwo\r\n"}, false, false},
      {"an LF alone", {"one\r\ntwo\nthree"}, true, false},
      {"CR and LF in two reads", {"one\r", "\ntwo"}, false, false},
      {"foreground 24-bit", {"\x1b[38;2;10;20;30mX"}, false, true},
      {"background after other codes", {"\x1b[0;1;48;2;1;2;3mX"}, false, true},
      {"colon form", {"\x1b[38:2:1:2:3mX"}, false, true},
      {"split across reads", {"\x1b[3", "8;2;1;2;3m"}, false, true},
      {"256 colours are not", {"\x1b[38;5;2;1mX"}, false, false},
      {"in the text, not a code", {"38;2;1 \x1b[1m 38;2;"}, false, false},
      {"a code ended before", {"\x1b[38m;2;"}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BlockStream inner(c.blocks);
    StandardSigns signs(inner);
    std::string passed;
    for (int b = signs.ReadStreamByte(); b >= 0; b = signs.ReadStreamByte()) {
      passed.push_back(static_cast<char>(b));
    }
    // Joining the blocks gives what must come out, so a byte swallowed or held back at a block's
    // edge fails here.
    std::string all;
    for (const std::string& b : c.blocks) all += b;
    EXPECT_EQ(passed, all);
    EXPECT_EQ(signs.LoneLineFeeds(), c.loneLineFeed);
    EXPECT_EQ(signs.TrueColour(), c.trueColour);
  }
}

TEST(StandardSigns, DescribesWhatItSaw) {
  BlockStream inner({"a\nb\x1b[48;2;1;1;1m"});
  StandardSigns signs(inner);
  while (signs.ReadStreamByte() >= 0) {
  }
  // The stream carries no record: SAUCE comes from the argument alone, and stands between the
  // other two.
  EXPECT_EQ(signs.Described(true), "LF-only, SAUCE, 24-bit colour");
  BlockStream plain({"a\r\n"});
  StandardSigns none(plain);
  while (none.ReadStreamByte() >= 0) {
  }
  EXPECT_EQ(none.Described(false), "");
  EXPECT_EQ(none.Described(true), "SAUCE");
}

}  // namespace
}  // namespace mosaikon
