// The load path hands the ANSI interpreter whole runs of bytes; a run must leave exactly
// what the same bytes one at a time leave, wherever the runs are cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <tuple>

#include "files/ansi_interpreter.h"
#include "files/ansi_reading.h"
#include "files/avatar_interpreter.h"
#include "files/byte_stream.h"
#include "picture/picture_store.h"

namespace mosaikon {
namespace {

// One screen, its terminal state and the two interpreters that write to them. The members are
// built in the order they are declared, and each interpreter takes members above it in its
// initialiser, so screen and terminal must stay before ansi, and ansi before avatar.
struct Drawing {
  // A null store, the default, leaves the interpreter with the screen alone. A store passed here
  // belongs to the caller and has to outlive the Drawing.
  explicit Drawing(PictureStore* into = nullptr) : ansi{screen, terminal, into} {
    // The two drawings of a round begin from this same state, so a difference at the end can only
    // come from how the bytes were handed over.
    terminal.TerminalInit(7, 7, 24, 80);
  }
  Screen screen;
  TerminalState terminal;
  AnsiInterpreter ansi;
  AvatarInterpreter avatar{screen, terminal, ansi};
};

// What two interpreters that read the same bytes must agree on, besides the cells.
auto Compared(const TerminalState& t) {
  // The tuple holds references into t, not copies, so it must not outlive the state it was made
  // from. params is left out, which is why each test compares it on a line of its own.
  return std::tie(t.row, t.col, t.attr, t.inSequence, t.escSeen, t.paramLen, t.reverse, t.savedRow,
                  t.savedCol);
}

// Bytes heavy in what the interpreter acts on: escapes, parameters, finals and controls.
std::string RandomAnsi(std::mt19937& rng, size_t length) {
  // Escape and bracket come both joined and apart, so that broken sequences turn up beside whole
  // ones. The NUL needs the (count, char) constructor, since a "\0" literal would convert to an
  // empty string. The eleven digits make a number too large for 32 bits.
  static const std::string kPieces[] = {"\x1b",
                                        "[",
                                        ";",
                                        "0",
                                        "1",
                                        "5",
                                        "7",
                                        "3",
                                        "4",
                                        "99",
                                        "m",
                                        "H",
                                        "f",
                                        "J",
                                        "K",
                                        "A",
                                        "C",
                                        "s",
                                        "u",
                                        "\t",
                                        "\r",
                                        "\n",
                                        "\b",
                                        "\f",
                                        "x",
                                        "\xdb",
                                        "\x1b[",
                                        "2J",
                                        std::string(1, '\0'),
                                        "  ",
                                        "12345678901"};
  std::string out;
  // Both bounds are inclusive, hence the size less one.
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  while (out.size() < length) out += kPieces[pick(rng)];
  // The last piece is appended whole, so the result can exceed length by up to ten bytes: 600
  // asked for gives 600 to 610. A length of 0 gives an empty string.
  return out;
}

TEST(AnsiRunsTest, RunsLeaveWhatSingleBytesLeave) {
  // The seed is fixed, so the round number in a failure message leads back to the same bytes when
  // the test is run again.
  std::mt19937 rng(12);
  for (int round = 0; round < 300; ++round) {
    const std::string bytes = RandomAnsi(rng, 600);
    Drawing single;
    Drawing runs;
    // Plain char may be signed; the cast keeps a byte such as 0xdb at 219 instead of a negative
    // number.
    for (char c : bytes) single.ansi.AnsiPutChar(static_cast<uint8_t>(c));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // The step is made in the body, by the length of the run. A run is at least one byte long, so
    // the loop ends.
    for (size_t at = 0; at < bytes.size();) {
      // Cuts take no notice of where pieces begin, so they also fall inside sequences and between
      // the digits of a number. The minimum keeps the last run within the string: with 7 bytes
      // left, a draw of 40 gives 7.
      const size_t n =
          std::min(bytes.size() - at, std::uniform_int_distribution<size_t>(1, 40)(rng));
      runs.ansi.AnsiPutBytes(std::span<const uint8_t>(data + at, n));
      at += n;
    }
    // Stops the test at the first round whose cells differ; the checks after it are EXPECTs, so
    // one round reports all of them that fail.
    ASSERT_TRUE(single.screen.Cells() == runs.screen.Cells()) << "round " << round;
    // The screen keeps a cursor apart from the row and column in the terminal state, so both have
    // to agree.
    EXPECT_EQ(single.screen.CursorRow(), runs.screen.CursorRow());
    EXPECT_EQ(single.screen.CursorCol(), runs.screen.CursorCol());
    const TerminalState& a = single.terminal;
    const TerminalState& b = runs.terminal;
    EXPECT_EQ(Compared(a), Compared(b));
    EXPECT_TRUE(a.params == b.params);
  }
}

// Whole sequences of numbers are acted on as they are read, the rest as text: every final,
// both readings, a monochrome adapter, and runs cut anywhere, against one byte at a time.
TEST(AnsiRunsTest, SequencesReadAsNumbersLeaveWhatTheTextLeaves) {
  // Repeating a piece raises its odds: the sequence opener is three of the 42. Neighbours run
  // together into longer numbers, "30" and "37" giving 3037, and two of the long nines giving
  // eighteen digits. The signs, the space and the question mark land among the numbers and break
  // them up.
  static const std::string kPieces[] = {
      "\x1b[", "\x1b[", "\x1b[", ";",    ";",    "0",         "1",  "4",
      "5",     "7",     "8",     "2",    "30",   "37",        "47", "40",
      "m",     "m",     "A",     "B",    "C",    "D",         "n",  "H",
      "f",     "J",     "K",     "k",    "s",    "u",         "x",  "?",
      " ",     "-",     "+",     "\r\n", "\xb1", "999999999", "12", std::string(1, '\0'),
      "\x1b",  "["};
  std::mt19937 rng(24);
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    while (bytes.size() < 500) bytes += kPieces[pick(rng)];
    Drawing single;
    Drawing runs;
    // Settings go to both drawings before the first byte. The cycles of 2 and 5 here and of 3 for
    // the cuts share no factor, so every combination comes up within 30 rounds; round 9, for one,
    // has the standard reading, the adapter bit and a single uncut run.
    for (Drawing* d : {&single, &runs}) {
      if (round % 2 == 1) d->ansi.SetReading(kStandardReading);
      if (round % 5 == 4) d->screen.Video().adapter |= 1;
    }
    for (char c : bytes) single.ansi.AnsiPutChar(static_cast<uint8_t>(c));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t at = 0; at < bytes.size();) {
      // In every third round the whole string goes in one call; in the others a run is 1 to 30
      // bytes.
      const size_t n = std::min(bytes.size() - at, round % 3 == 0 ? bytes.size() : rng() % 30 + 1);
      runs.ansi.AnsiPutBytes(std::span<const uint8_t>(data + at, n));
      at += n;
    }
    ASSERT_TRUE(single.screen.Cells() == runs.screen.Cells()) << "round " << round;
    const TerminalState& a = single.terminal;
    const TerminalState& b = runs.terminal;
    ASSERT_EQ(Compared(a), Compared(b)) << "round " << round;
    ASSERT_TRUE(a.params == b.params) << "round " << round;
    ASSERT_EQ(single.screen.CursorRow(), runs.screen.CursorRow()) << "round " << round;
    ASSERT_EQ(single.screen.CursorCol(), runs.screen.CursorCol()) << "round " << round;
  }
}

// A stream read in blocks of any length, as reads of a file may come.
class CutStream : public ByteStream {
 public:
  // Keeps references to both arguments, so the string must stay alive and unchanged while the
  // stream is read.
  CutStream(const std::string& bytes, std::mt19937& rng) : bytes_(bytes), rng_(rng) {}

 protected:
  // Hands out the half-open range from begin to end, pointing straight into the string. A block is
  // never empty, and at the end of the string the call returns false and leaves both pointers as
  // they were.
  bool NextBlock(const uint8_t*& begin, const uint8_t*& end) override {
    if (at_ == bytes_.size()) return false;
    const size_t n = std::min(bytes_.size() - at_, static_cast<size_t>(rng_() % 48 + 1));
    begin = reinterpret_cast<const uint8_t*>(bytes_.data()) + at_;
    end = begin + n;
    at_ += n;
    return true;
  }

 private:
  const std::string& bytes_;
  // The test's own generator, not a copy: with a copy, the next round's bytes would be drawn from
  // the same numbers that had placed this round's cuts.
  std::mt19937& rng_;
  size_t at_ = 0;
};

// AVATAR codes cut the runs wherever they come (in text, in a sequence, among its numbers,
// as a code's operand): a load in blocks cut anywhere, both readings, .avt or not, on the
// screen or into a picture store, against the same bytes taken one at a time.
TEST(AnsiRunsTest, AvatarCodesCutTheRunsWhereverTheyCome) {
  // A lone code byte takes whatever piece follows as its operands: where codes are read, "\x19"
  // before "\r\n" repeats the carriage return ten times. The longer pieces carry their operands
  // with them, one of them repeating an escape.
  static const std::string kPieces[] = {"\x1b[",
                                        "\x1b[",
                                        ";",
                                        "0",
                                        "1",
                                        "7",
                                        "33",
                                        "44",
                                        "m",
                                        "m",
                                        "C",
                                        "H",
                                        "J",
                                        "K",
                                        "s",
                                        "u",
                                        "\r\n",
                                        "\n",
                                        "\b",
                                        "\t",
                                        "\xb1\xb2",
                                        "x",
                                        "\x1b",
                                        "2",
                                        "12",
                                        "\x16",
                                        "\x16",
                                        "\x19",
                                        "\x0c",
                                        "\x01",
                                        "\x05",
                                        "\x08",
                                        "\x0e",
                                        "\x16\x01\x1e",
                                        "\x19\xdb\x07",
                                        "\x16\x08\x03\x10",
                                        "\x16\x07",
                                        "\x16\x04",
                                        "\x19\x1b\x02"};
  static const std::string_view kNames[] = {"art.ans", "ART.AVT"};
  std::mt19937 rng(2024);
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    while (bytes.size() < 400) bytes += kPieces[pick(rng)];
    const AnsiReading& reading = round % 2 == 0 ? kMosaikonReading : kStandardReading;
    // The name changes every two rounds and the reading every round, so four rounds in a row cover
    // the four pairs.
    const bool codes = ReadsAvatarCodes(reading, kNames[round / 2 % 2]);
    // Only a reading that goes on below the bottom row gets a store, and then in the first four of
    // every eight rounds, so each name is tried with a store and without.
    const bool stored = reading.rowsBelowBottom && round % 8 < 4;
    // Declared before the drawings that may point to them, so they are destroyed after them. In
    // rounds without a store both stay as built and compare equal.
    PictureStore singleStore;
    PictureStore runsStore;
    Drawing single(stored ? &singleStore : nullptr);
    Drawing runs(stored ? &runsStore : nullptr);
    for (Drawing* d : {&single, &runs}) {
      d->ansi.SetReading(reading);
      d->avatar.SetCodesRead(codes);
    }
    StringByteStream whole(bytes);
    single.avatar.SetLoadStream(&whole);
    // c is an int so that -1, the end of the stream, stays distinct from the byte 0xff, which
    // reads as 255.
    for (int c; (c = single.avatar.ReadStreamByte()) != -1;)
      single.avatar.AvatarPutByte(static_cast<uint8_t>(c));
    // The stream was declared after the drawing and is destroyed first, so the drawing must not be
    // left pointing to it.
    single.avatar.SetLoadStream(nullptr);
    CutStream cut(bytes, rng);
    runs.avatar.DrawStream(cut);
    ASSERT_TRUE(single.screen.Cells() == runs.screen.Cells()) << "round " << round;
    // Heights come first, so that a store with too many or too few rows is reported by its numbers
    // and not just as unequal cells.
    ASSERT_EQ(singleStore.Height(), runsStore.Height()) << "round " << round;
    ASSERT_TRUE(std::ranges::equal(singleStore.Cells(), runsStore.Cells())) << "round " << round;
    const TerminalState& a = single.terminal;
    const TerminalState& b = runs.terminal;
    ASSERT_EQ(Compared(a), Compared(b)) << "round " << round;
    ASSERT_TRUE(a.params == b.params) << "round " << round;
    ASSERT_EQ(single.screen.CursorRow(), runs.screen.CursorRow()) << "round " << round;
    ASSERT_EQ(single.screen.CursorCol(), runs.screen.CursorCol()) << "round " << round;
  }
}

// A character repeated (AVATAR's repeat code) fills rows at once: from random states (inside
// a sequence, after an escape, off the bottom, in a tall picture), both readings, against
// the same bytes one at a time.
TEST(AnsiRunsTest, RepeatsLeaveWhatTheirBytesOneAtATimeLeave) {
  // These go straight to the ANSI interpreter, past the AVATAR one. Apart from plain characters
  // there are digits, a separator, finals and controls, which act differently when the text before
  // has left a sequence open.
  const uint8_t kChars[] = {'x',  0xdb, 0x16, 0x19, '[',  '5',  ';', 'm', 'H',
                            '\n', '\r', '\t', '\b', '\f', 0x1b, 0,   ' '};
  std::mt19937 rng(2040);
  for (int round = 0; round < 600; ++round) {
    const std::string before = RandomAnsi(rng, rng() % 300);
    const uint8_t c = kChars[rng() % std::size(kChars)];
    // Every seventh round draws 0 to 2999, which takes in both no repeat at all and more than the
    // 1920 cells of 24 rows by 80; the others draw 1 to 255, the counts above zero that one byte
    // can hold.
    int count = round % 7 == 0 ? static_cast<int>(rng() % 3000) : static_cast<int>(rng() % 255) + 1;
    const bool standard = round % 2 == 1;
    const bool tall = standard && round % 4 == 3;
    PictureStore singleStore;
    PictureStore repeatStore;
    Drawing single(tall ? &singleStore : nullptr);
    Drawing repeat(tall ? &repeatStore : nullptr);
    // The text before goes in one byte at a time on both sides, so the repeat alone is under test.
    for (Drawing* d : {&single, &repeat}) {
      if (standard) d->ansi.SetReading(kStandardReading);
      for (char b : before) d->ansi.AnsiPutChar(static_cast<uint8_t>(b));
    }
    // Now and then exactly up to the end of the bottom row.
    const TerminalState& at = repeat.terminal;
    // From row 23, column 71, with bottom 24 and right 80, this gives 80 + 80 - 71 + 1 = 90: ten
    // cells to finish the row and 80 for the last one. Below the bottom row the sum would be zero
    // or less, so there the drawn count stands.
    if (round % 5 == 2 && at.row <= at.bottom)
      count = (at.bottom - at.row) * at.right + at.right - at.col + 1;
    for (int i = 0; i < count; ++i) single.ansi.AnsiPutChar(c);
    repeat.ansi.AnsiPutRepeat(c, count);
    ASSERT_TRUE(single.screen.Cells() == repeat.screen.Cells()) << "round " << round;
    ASSERT_EQ(singleStore.Height(), repeatStore.Height()) << "round " << round;
    ASSERT_TRUE(std::ranges::equal(singleStore.Cells(), repeatStore.Cells())) << "round " << round;
    const TerminalState& a = single.terminal;
    const TerminalState& b = repeat.terminal;
    ASSERT_EQ(Compared(a), Compared(b)) << "round " << round;
    ASSERT_TRUE(a.params == b.params) << "round " << round;
    // This is asked of the interpreter itself, since Compared sees only the terminal state.
    ASSERT_EQ(single.ansi.CutShort(), repeat.ansi.CutShort()) << "round " << round;
    ASSERT_EQ(single.screen.CursorRow(), repeat.screen.CursorRow()) << "round " << round;
    ASSERT_EQ(single.screen.CursorCol(), repeat.screen.CursorCol()) << "round " << round;
  }
}

}  // namespace
}  // namespace mosaikon
