/*
 * Follows the command line from its words to the files written. Parse() turns arguments into a
 * CommandLine or an exit code; RunConvert and RunShow take a CommandLine, parsed or filled in by
 * hand, and return the number of inputs that failed. Files are named relative to the ScratchDir,
 * so it has to exist before the first write. Messages go to the stream passed in, where the tests
 * look for their wording. The last test calls Utf8Picture directly on a page of cells.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "cli/conversion.h"
#include "cli/headless.h"
#include "cli/utf8_export.h"
#include "screen/cp437.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// The result holds either a command to carry out or the exit code to stop with; out and err keep
// what was printed on the way.
struct Parsed {
  std::variant<CommandLine, int> result;
  std::string out, err;
};

Parsed Parse(std::vector<const char*> args) {
  // The parser expects the program's name first, as main receives it. The vector is taken by
  // value, so the caller's list stays unchanged.
  args.insert(args.begin(), "mosaikon");
  std::ostringstream out, err;
  auto result = ParseCommandLine(static_cast<int>(args.size()), args.data(), out, err);
  return {result, out.str(), err.str()};
}

TEST(CommandLine, FormsAndOptions) {
  const Parsed none = Parse({});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(none.result));
  EXPECT_EQ(std::get<CommandLine>(none.result).mode, CommandLine::Mode::Edit);
  EXPECT_TRUE(std::get<CommandLine>(none.result).files.empty());

  const Parsed edit = Parse({"--read=standard", "--ice", "--image", "pic.bin"});
  const auto& e = std::get<CommandLine>(edit.result);
  EXPECT_EQ(e.files, std::vector<std::string>{"pic.bin"});
  // Readings are compared by address: a CommandLine points at one of the shared constants.
  EXPECT_EQ(e.reading, &kStandardReading);
  EXPECT_TRUE(e.ice);
  EXPECT_EQ(e.imageAnswer, ImageAnswer::Image);

  // Options may stand before or after the file names, and after -- a word is a file even if it
  // starts with a dash, as -dash.ans does.
  const Parsed convert = Parse({"convert", "--to", "avatar", "-d", "out", "--clear", "--stream",
                                "--", "a.ans", "b.ans", "-dash.ans"});
  const auto& c = std::get<CommandLine>(convert.result);
  EXPECT_EQ(c.mode, CommandLine::Mode::Convert);
  EXPECT_EQ(c.files, (std::vector<std::string>{"a.ans", "b.ans", "-dash.ans"}));
  EXPECT_EQ(c.to, "avatar");
  EXPECT_EQ(c.directory, "out");
  EXPECT_TRUE(c.clear);
  EXPECT_EQ(c.imageAnswer, ImageAnswer::Stream);

  const Parsed show = Parse({"show", "x.ans", "y.avt"});
  EXPECT_EQ(std::get<CommandLine>(show.result).mode, CommandLine::Mode::Show);
}

TEST(CommandLine, HelpVersionAndBadUsage) {
  const Parsed help = Parse({"--help"});
  // Asking for help is no error: the text goes to out and the code is 0, where bad usage gives 2.
  EXPECT_EQ(std::get<int>(help.result), 0);
  EXPECT_NE(help.out.find("convert"), std::string::npos);
  EXPECT_EQ(std::get<int>(Parse({"--version"}).result), 0);

  // Besides the cases noted, -o and -d exclude each other, as do --image and --stream; show needs
  // a file, and editing takes no more than one.
  for (const auto& args : std::vector<std::vector<const char*>>{
           {"--bogus"},
           {"convert", "a.ans"},                                      // no --to
           {"convert", "a.ans", "--to", "gif"},                       // no such format
           {"convert", "a.ans", "b.ans", "--to", "ansi", "-o", "c"},  // one output, two inputs
           {"convert", "a.ans", "--to", "ansi", "-o", "c", "-d", "d"},
           {"--image", "--stream", "a.bin"},
           {"--read=other"},
           {"show"},
           {"a.ans", "b.ans"},
       }) {
    const Parsed bad = Parse(args);
    // Checked first because std::get throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<int>(bad.result)) << args[0];
    EXPECT_EQ(std::get<int>(bad.result), 2) << args[0];
    EXPECT_NE(bad.err.find("mosaikon: "), std::string::npos) << args[0];
  }
}

// Fills in the command without the parser. With no output given, the name is derived from the
// input's.
CommandLine Convert(std::vector<std::string> inputs, std::string to, std::string output = {}) {
  CommandLine line;
  line.mode = CommandLine::Mode::Convert;
  line.files = std::move(inputs);
  line.to = std::move(to);
  line.output = std::move(output);
  return line;
}

// Converting writes what Alt-S writes for the same picture, byte for byte.
TEST(Convert, WritesWhatTheSaveCommandWrites) {
  ScratchDir dir;
  // The input changes colours and jumps the cursor, so the formats have more to carry than plain
  // text; ESC [5;10H, for one, goes to row 5, column 10.
  WriteBytes("in.ans", "\x1b[1;33;44mHi\x1b[5;10H\x1b[0;31mthere\x1b[12;1H\x16\x01\x1e\x19x\x05");
  const struct {
    const char* to;
    std::string keys;  // after Alt-S and the name
  } cases[] = {
      {"ansi", "An"},  {"avatar", "Vn"}, {"ascii", "S"},
      {"binary", "B"}, {"com", "O"},     {"array", "C\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::ostringstream err;
    ASSERT_EQ(RunConvert(Convert({"in.ans"}, c.to, "converted"), err), 0) << err.str();

    // A new editor for each format, so no picture or answer is left from the one before.
    Headless h;
    h.keys.Push(key::AltL);
    h.Type("in.ans\r");
    h.keys.Push(key::AltS);
    h.Type("saved\r" + c.keys);
    // Without this, two empty files would pass as equal.
    EXPECT_FALSE(ReadBytes("saved").empty());
    EXPECT_EQ(ReadBytes("converted"), ReadBytes("saved"));
  }
}

// A picture taller than the screen is shown and exported whole: every row of text, and a
// PNG 16 pixels high for each row.
TEST(Convert, TallPicturesGoOutWithEveryRow) {
  ScratchDir dir;
  std::string text;
  // The line end after row 100 must not add a row, as the count below is exactly 100.
  for (int row = 1; row <= 100; ++row) text += "row " + std::to_string(row) + "\r\n";
  WriteBytes("tall.asc", text);
  CommandLine line = Convert({"tall.asc"}, "utf8", "tall.txt");
  line.reading = &kStandardReading;
  std::ostringstream out, err;
  // The same command serves both runs; only the mode and later the format and output change.
  line.mode = CommandLine::Mode::Show;
  ASSERT_EQ(RunShow(line, out, err), 0) << err.str();
  line.mode = CommandLine::Mode::Convert;
  ASSERT_EQ(RunConvert(line, err), 0) << err.str();
  for (const std::string& shown : {out.str(), ReadBytes("tall.txt")}) {
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 100);
    EXPECT_NE(shown.find("row 100"), std::string::npos);
  }
  line.to = "png";
  line.output = "tall.png";
  ASSERT_EQ(RunConvert(line, err), 0) << err.str();
  const std::string png = ReadBytes("tall.png");
  // Guards the reads below, which index into the PNG's header.
  ASSERT_GT(png.size(), 24u);
  // The header's height, big-endian after the width.
  const auto height = static_cast<uint8_t>(png[22]) << 8 | static_cast<uint8_t>(png[23]);
  // Only the low two of the height's four bytes are read, which is enough: 1600 is 0x0640.
  EXPECT_EQ(height, 100 * 16);
}

// A picture wider than the screen goes out with every column: show and utf8 each row in
// full, the PNG 9 pixels wide for each column; --width reads a file without a record wider.
TEST(Convert, WidePicturesGoOutWithEveryColumn) {
  ScratchDir dir;
  std::string text;
  for (int row = 1; row <= 3; ++row)
    text += std::string(105, '.') + "end" + std::to_string(row) + "\r\n";
  WriteBytes("wide.asc", text);
  // Each text row is 109 characters, 105 dots and a four-character ending, so at 80 columns the
  // endings would not stay on their rows.
  const Parsed parsed = Parse({"--read=standard", "--width", "132", "show", "wide.asc"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed.result)) << parsed.err;
  CommandLine line = std::get<CommandLine>(parsed.result);
  EXPECT_EQ(line.width, 132);
  std::ostringstream out, err;
  ASSERT_EQ(RunShow(line, out, err), 0) << err.str();
  const std::string shown = out.str();
  // Only three rows hold text, but a short picture is still shown with all its rows.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), kPictureRows);
  for (const char* end : {"end1", "end2", "end3"}) EXPECT_NE(shown.find(end), std::string::npos);
  // Each row is one line of 132 characters.
  const std::string first = shown.substr(0, shown.find('\n'));
  std::string plain;
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] == '\x1b') {
      // Jumps to the m that ends the colour sequence; the loop's own step then passes it, so only
      // visible characters are collected.
      i = first.find('m', i);
      continue;
    }
    plain.push_back(first[i]);
  }
  // 105 dots, 4 characters and 23 blanks make up the 132 columns.
  EXPECT_EQ(plain, std::string(105, '.') + "end1" + std::string(23, ' '));
  line.mode = CommandLine::Mode::Convert;
  line.to = "png";
  line.output = "wide.png";
  ASSERT_EQ(RunConvert(line, err), 0) << err.str();
  const std::string png = ReadBytes("wide.png");
  ASSERT_GT(png.size(), 24u);
  // The casts matter where char is signed: 1188 is 0x04A4, and 0xA4 would otherwise turn negative
  // and spoil the sum.
  const auto width = static_cast<uint8_t>(png[18]) << 8 | static_cast<uint8_t>(png[19]);
  EXPECT_EQ(width, 132 * 9);
  // Zero, a number above the limit and a word that is no number are each refused as bad usage.
  for (const char* bad : {"0", "1001", "x"}) {
    EXPECT_EQ(std::get<int>(Parse({"--width", bad, "show", "wide.asc"}).result), 2) << bad;
  }
}

TEST(Convert, FailuresAreCountedAndLeaveNothingBehind) {
  ScratchDir dir;
  WriteBytes("good.ans", "ok");
  // The literal is split because a hex escape takes every hex digit that follows, and E is one.
  WriteBytes("prog",
             "\x7f"
             "ELFxxxx");
  WriteBytes("keep.ans", "old contents");
  std::ostringstream err;
  CommandLine line = Convert({"good.ans", "missing.ans", "prog"}, "ansi");
  line.directory = "out";
  // Two of the three inputs fail, and the good one is converted all the same.
  EXPECT_EQ(RunConvert(line, err), 2);
  EXPECT_NE(err.str().find("missing.ans: No such file or directory"), std::string::npos);
  EXPECT_NE(err.str().find("prog: a program, not a picture"), std::string::npos);
  // The run creates the out folder itself and leaves no partial file for the inputs that failed.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"good.ans", "keep.ans", "out", "prog"}));
  EXPECT_FALSE(ReadBytes("out/good.ans").empty());

  // An input is never written over, and an output that cannot be written is left as it was.
  std::ostringstream err2;
  // The derived name would be keep.ans itself, so the input is refused and counted.
  EXPECT_EQ(RunConvert(Convert({"keep.ans"}, "ansi"), err2), 1);
  EXPECT_EQ(ReadBytes("keep.ans"), "old contents");
  // Unlike the folder given as directory, missing folders in an output name are not created.
  EXPECT_EQ(RunConvert(Convert({"good.ans"}, "ansi", "no/such/dir/x.ans"), err2), 1);
}

// Inputs whose names differ only in their extension never write over each other's output:
// the later one is named apart, and says so.
TEST(Convert, OutputsWhoseNamesCollideAreNamedApart) {
  ScratchDir dir;
  WriteBytes("PIC.ANS", "from ANS");
  WriteBytes("PIC.ASC", "from ASC");
  WriteBytes("PIC.AVT", "from AVT");
  WriteBytes("PIC-2.BIN", "from BIN");  // its own name taken by the second
  std::ostringstream err;
  CommandLine line = Convert({"PIC.ANS", "PIC.ASC", "PIC.AVT", "PIC-2.BIN"}, "ascii");
  line.directory = "out";
  // Being named apart is reported but is not a failure, so the result stays 0.
  EXPECT_EQ(RunConvert(line, err), 0) << err.str();
  // Inputs are served in order and the first keeps the usual name. PIC-2.BIN finds PIC-2.asc
  // already taken by the second input and becomes PIC-2-2.asc.
  EXPECT_EQ(ReadBytes("out/PIC.asc").substr(0, 8), "from ANS");
  EXPECT_EQ(ReadBytes("out/PIC-2.asc").substr(0, 8), "from ASC");
  EXPECT_EQ(ReadBytes("out/PIC-3.asc").substr(0, 8), "from AVT");
  EXPECT_EQ(ReadBytes("out/PIC-2-2.asc").substr(0, 8), "from BIN");
  EXPECT_NE(err.str().find("mosaikon: PIC.ASC: written as out/PIC-2.asc, its usual name taken "
                           "earlier in this run\n"),
            std::string::npos)
      << err.str();

  // Beside the inputs too; a later run writes over the first run's outputs as ever.
  std::ostringstream again;
  EXPECT_EQ(RunConvert(Convert({"PIC.ANS", "PIC.ASC"}, "utf8"), again), 0) << again.str();
  EXPECT_TRUE(std::filesystem::exists("PIC.utf8.ans"));
  EXPECT_TRUE(std::filesystem::exists("PIC-2.utf8.ans"));
  // Names count as taken within one run only. Alone in its run, PIC.ASC gets the plain name and
  // replaces what PIC.ANS left there.
  EXPECT_EQ(RunConvert(Convert({"PIC.ASC"}, "utf8"), again), 0);
  EXPECT_NE(ReadBytes("PIC.utf8.ans").find("from ASC"), std::string::npos);
}

// Names come from anyone: none of their controls reaches the terminal through a message.
TEST(Convert, NamesInMessagesShowTheirControls) {
  ScratchDir dir;
  const std::string title = "t\x1b]0;owned\x07";  // would set the terminal's title
  // Holds ESC [2J, which clears a terminal, and 0x9B, the one-byte form of ESC [. The literal is
  // split so that the 1 is not read as part of the hex escape.
  const std::string clear =
      "c\x1b[2J\x9b"
      "1m";
  // The PNG signature gets this file refused by its content, while the second input is never
  // created, so two different messages each carry a name.
  WriteBytes(title + ".ans", "\x89PNGnot art");
  std::ostringstream err;
  EXPECT_EQ(RunConvert(Convert({title + ".ans", clear + ".ans"}, "ansi"), err), 2);
  CommandLine into = Convert({title + ".ans"}, "ansi");
  // The parent of this folder is a plain file, so creating it fails and the folder's name ends up
  // in the message.
  into.directory = "plain/" + clear;
  WriteBytes("plain", "a file, not a folder");
  EXPECT_EQ(RunConvert(into, err), 1);
  WriteBytes("ok.ans", "ok");
  EXPECT_EQ(RunConvert(Convert({"ok.ans"}, "ansi", "none/" + title + ".ans"), err), 1);
  CommandLine show;
  show.mode = CommandLine::Mode::Show;
  show.files = {clear};
  std::ostringstream out;
  EXPECT_EQ(RunShow(show, out, err), 1);
  const Parsed bad = Parse({"--bogus\x1b]0;x\x07"});
  // Joins the messages of the conversions, of show and of the parser, so one check covers them
  // all.
  const std::string said = err.str() + bad.err;

  // Looks for the raw bytes. The escaped forms below are ordinary characters, a backslash, an x
  // and two digits.
  for (const char* control : {"\x1b", "\x07", "\x9b"}) {
    EXPECT_EQ(said.find(control), std::string::npos) << said;
  }
  for (const char* shown :
       {"mosaikon: t\\x1b]0;owned\\x07.ans: a PNG image, not a picture\n",
        "mosaikon: c\\x1b[2J\\x9b1m.ans: No such file or directory\n",
        "mosaikon: plain/c\\x1b[2J\\x9b1m: Not a directory\n",
        "mosaikon: ok.ans: none/t\\x1b]0;owned\\x07.ans: No such file or directory\n",
        "mosaikon: c\\x1b[2J\\x9b1m: No such file or directory\n", "--bogus\\x1b]0;x\\x07"}) {
    EXPECT_NE(said.find(shown), std::string::npos) << shown << " in\n" << said;
  }
}

// Every character as its Unicode look-alike, the colours as SGR, a reset at each row's end.
TEST(Utf8Export, AllTwoHundredFiftySixCharacters) {
  Screen screen;
  for (int i = 0; i < 256; ++i) {
    // 256 cells fill three rows of 80 and 16 cells of the fourth. Attribute 0x1E is yellow on
    // blue, the two colours in the expected sequence.
    screen.Cells()[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), 0x1E};
  }
  const std::string text = Utf8Picture(screen.Cells(), false);
  std::string expected = "\x1b[0;38;2;255;255;85;48;2;0;0;170m";
  // The colour is written once for the row because its 80 cells share it. The one-character string
  // keeps character 0, which a plain C string would lose.
  for (int i = 0; i < 80; ++i) expected += Cp437ToUtf8(std::string(1, static_cast<char>(i)));
  expected += "\x1b[0m\n";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
  size_t rows = 0;
  // Steps over the five bytes of each reset and line end, so each row is counted once.
  for (size_t at = 0; (at = text.find("\x1b[0m\n", at)) != std::string::npos; at += 5) ++rows;
  // Row 25 is not part of the picture and does not go out.
  EXPECT_EQ(rows, 24u);
  EXPECT_NE(text.find("\xe2\x96\x91"), std::string::npos) << "B0h as a light shade";
  EXPECT_NE(text.find("\xe2\x98\xba"), std::string::npos) << "01h as a smiling face";

  // In 0xCF the top bit is set, the background is 4 and the foreground 15. With false the top bit
  // means blinking, SGR 5, over dark red; with true it brightens the background to 255, 85, 85 and
  // nothing blinks.
  screen.Cells()[0] = {'x', 0xCF};  // blinking white on red, or bright red behind
  const std::string blinking = "\x1b[0;5;38;2;255;255;255;48;2;170;0;0mx";
  EXPECT_EQ(Utf8Picture(screen.Cells(), false).substr(0, blinking.size()), blinking);
  const std::string bright = "\x1b[0;38;2;255;255;255;48;2;255;85;85mx";
  EXPECT_EQ(Utf8Picture(screen.Cells(), true).substr(0, bright.size()), bright);
}

}  // namespace
}  // namespace mosaikon
