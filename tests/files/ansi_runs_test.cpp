// The load path hands the ANSI interpreter whole runs of bytes; a run must leave exactly
// what the same bytes one at a time leave, wherever the runs are cut.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>

#include "files/ansi_interpreter.h"

namespace mosaikon {
namespace {

struct Drawing {
  Drawing() { terminal.TerminalInit(7, 7, 24, 80); }
  Screen screen;
  TerminalState terminal;
  AnsiInterpreter ansi{screen, terminal};
};

// Bytes heavy in what the interpreter acts on: escapes, parameters, finals and controls.
std::string RandomAnsi(std::mt19937& rng, size_t length) {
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
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  while (out.size() < length) out += kPieces[pick(rng)];
  return out;
}

TEST(AnsiRunsTest, RunsLeaveWhatSingleBytesLeave) {
  std::mt19937 rng(12);
  for (int round = 0; round < 300; ++round) {
    const std::string bytes = RandomAnsi(rng, 600);
    Drawing single;
    Drawing runs;
    for (char c : bytes) single.ansi.AnsiPutChar(static_cast<uint8_t>(c));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t at = 0; at < bytes.size();) {
      const size_t n =
          std::min(bytes.size() - at, std::uniform_int_distribution<size_t>(1, 40)(rng));
      runs.ansi.AnsiPutBytes(std::span<const uint8_t>(data + at, n));
      at += n;
    }
    ASSERT_TRUE(single.screen.Cells() == runs.screen.Cells()) << "round " << round;
    EXPECT_EQ(single.screen.CursorRow(), runs.screen.CursorRow());
    EXPECT_EQ(single.screen.CursorCol(), runs.screen.CursorCol());
    const TerminalState& a = single.terminal;
    const TerminalState& b = runs.terminal;
    EXPECT_EQ(std::tie(a.row, a.col, a.attr, a.inSequence, a.escSeen, a.paramLen, a.reverse,
                       a.savedRow, a.savedCol),
              std::tie(b.row, b.col, b.attr, b.inSequence, b.escSeen, b.paramLen, b.reverse,
                       b.savedRow, b.savedCol));
    EXPECT_TRUE(a.params == b.params);
  }
}

// Whole sequences of numbers are acted on as they are read, the rest as text: every final,
// both readings, a monochrome adapter, and runs cut anywhere, against one byte at a time.
TEST(AnsiRunsTest, SequencesReadAsNumbersLeaveWhatTheTextLeaves) {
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
    for (Drawing* d : {&single, &runs}) {
      if (round % 2 == 1) d->ansi.SetReading(kStandardReading);
      if (round % 5 == 4) d->screen.Video().adapter |= 1;
    }
    for (char c : bytes) single.ansi.AnsiPutChar(static_cast<uint8_t>(c));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t at = 0; at < bytes.size();) {
      const size_t n = std::min(bytes.size() - at, round % 3 == 0 ? bytes.size() : rng() % 30 + 1);
      runs.ansi.AnsiPutBytes(std::span<const uint8_t>(data + at, n));
      at += n;
    }
    ASSERT_TRUE(single.screen.Cells() == runs.screen.Cells()) << "round " << round;
    const TerminalState& a = single.terminal;
    const TerminalState& b = runs.terminal;
    ASSERT_EQ(std::tie(a.row, a.col, a.attr, a.inSequence, a.escSeen, a.paramLen, a.reverse,
                       a.savedRow, a.savedCol),
              std::tie(b.row, b.col, b.attr, b.inSequence, b.escSeen, b.paramLen, b.reverse,
                       b.savedRow, b.savedCol))
        << "round " << round;
    ASSERT_TRUE(a.params == b.params) << "round " << round;
    ASSERT_EQ(single.screen.CursorRow(), runs.screen.CursorRow()) << "round " << round;
    ASSERT_EQ(single.screen.CursorCol(), runs.screen.CursorCol()) << "round " << round;
  }
}

}  // namespace
}  // namespace mosaikon
