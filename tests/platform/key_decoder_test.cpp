/*
 * Feeds the bytes terminals send for keys into a KeyDecoder and compares the PC key codes that
 * come out. BuildKeyTable makes the lookup table, either from a terminal's terminfo strings or
 * from an empty list, which leaves the general sequences. Push hands over bytes with the time they
 * arrived, Advance lets time pass with no input, and Take removes a finished key. Time is a plain
 * number given by the caller, so waits are tested exactly and without sleeping.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/terminfo_keys.h"

namespace mosaikon {
namespace {

using Millis = KeyDecoder::Millis;
using Keys = std::vector<KeyCode>;

// Empties the queue, so a later call on the same decoder returns just the keys finished since.
Keys TakeAll(KeyDecoder& d) {
  Keys keys;
  while (d.HasKey()) keys.push_back(d.Take());
  return keys;
}

// Everything the bytes decode to once no more bytes come.
Keys Decode(const KeyTable& table, const std::string& bytes, bool utf8 = true) {
  // The late Advance settles whatever is still pending: without it a lone Esc, or an Esc prefix
  // that could begin a longer sequence, would stay undecided and be missing from the result.
  KeyDecoder d(table, utf8);
  d.Push(bytes, Millis{0});
  d.Advance(Millis{1000});
  return TakeAll(d);
}

// The bytes end at the first NUL, so a key sent as a zero byte can't be put in such a table;
// SingleBytes builds that string by length.
struct Case {
  const char* bytes;
  KeyCode code;
};

// What xterm, tmux and screen send for the keys the editor knows by name.
const Case kXtermStyleKeys[] = {
    {"\x1bOP", key::F1},          {"\x1b[11~", key::F1},         {"\x1bOQ", 0x3C00},
    {"\x1bOS", 0x3E00},           {"\x1b[15~", 0x3F00},          {"\x1b[17~", 0x4000},
    {"\x1b[21~", key::F10},       {"\x1b[1;2P", key::ShiftF1},   {"\x1b[1;2S", 0x5700},
    {"\x1b[15;2~", 0x5800},       {"\x1b[21;2~", key::ShiftF10}, {"\x1b[1;5P", key::CtrlF1},
    {"\x1b[15;5~", key::CtrlF5},  {"\x1b[17;5~", 0x6300},        {"\x1b[21;5~", key::CtrlF10},
    {"\x1b[1;3P", key::AltF1},    {"\x1b[1;3Q", 0x6900},         {"\x1b[21;3~", key::AltF10},
    {"\x1b[A", key::Up},          {"\x1bOA", key::Up},           {"\x1b[B", key::Down},
    {"\x1bOD", key::Left},        {"\x1b[C", key::Right},        {"\x1b[1;2A", key::Up},
    {"\x1b[1;5A", key::CtrlUp},   {"\x1b[1;5B", key::CtrlDown},  {"\x1b[1;5C", key::CtrlRight},
    {"\x1b[1;5D", key::CtrlLeft}, {"\x1b[1~", key::Home},        {"\x1b[H", key::Home},
    {"\x1bOH", key::Home},        {"\x1b[4~", key::End},         {"\x1b[F", key::End},
    {"\x1bOF", key::End},         {"\x1b[1;5H", key::CtrlHome},  {"\x1b[1;5F", key::CtrlEnd},
    {"\x1b[5~", key::PgUp},       {"\x1b[6~", key::PgDn},        {"\x1b[5;5~", key::CtrlPgUp},
    {"\x1b[6;5~", key::CtrlPgDn}, {"\x1b[2~", key::Ins},         {"\x1b[3~", key::Del},
    {"\x1b[Z", key::ShiftTab},
};

// What each capability stands for, where a description has it.
const std::map<std::string, KeyCode> kCapMeaning = {
    {"kf1", key::F1},          {"kf2", 0x3C00},          {"kf5", 0x3F00},
    {"kf10", key::F10},        {"kcuu1", key::Up},       {"kcud1", key::Down},
    {"kcub1", key::Left},      {"kcuf1", key::Right},    {"khome", key::Home},
    {"kend", key::End},        {"kpp", key::PgUp},       {"knp", key::PgDn},
    {"kich1", key::Ins},       {"kdch1", key::Del},      {"kcbt", key::ShiftTab},
    {"kUP5", key::CtrlUp},     {"kDN5", key::CtrlDown},  {"kLFT5", key::CtrlLeft},
    {"kRIT5", key::CtrlRight}, {"kHOM5", key::CtrlHome}, {"kEND5", key::CtrlEnd},
    {"kPRV5", key::CtrlPgUp},  {"kNXT5", key::CtrlPgDn}, {"kLFT", key::Left},
    {"kHOM", key::Home},       {"kDC", key::Del},        {"kLFT3", 0x9B00},
};

// The function keys above F12 as xterm numbers them, and as rxvt and the console do.
const std::map<std::string, KeyCode> kXtermFunctionCaps = {
    {"kf13", key::ShiftF1}, {"kf22", key::ShiftF10}, {"kf25", key::CtrlF1},
    {"kf34", key::CtrlF10}, {"kf49", key::AltF1},    {"kf58", key::AltF10},
};
// Ten keys to a bank here: kf13 is 10 + 3, the third shifted key, and kf20 is 10 + 10. The xterm
// table counts twelve, so its kf13 is 12 + 1, the first shifted key. One name with two meanings is
// why the tables are separate.
const std::map<std::string, KeyCode> kTenKeyFunctionCaps = {
    {"kf13", 0x5600},
    {"kf20", key::ShiftF10},
};

// Builds the table from the terminal's own description, then sends each string in it that
// `meaning` knows back through the decoder. Names missing from either side are passed over, so a
// caller that depends on a capability must check for it separately. The ASSERT guards the
// dereference below and, on failure, leaves this helper but not the calling test.
void ExpectCapsDecode(const std::string& term, const std::map<std::string, KeyCode>& meaning) {
  auto caps = LoadTerminfoKeys(term);
  ASSERT_TRUE(caps);
  const KeyTable table = BuildKeyTable(*caps);
  for (const TerminfoKey& c : *caps) {
    auto it = meaning.find(c.cap);
    if (it == meaning.end()) continue;
    EXPECT_EQ(Decode(table, c.value), Keys{it->second}) << term << " " << c.cap;
  }
}

class TerminalKeys : public testing::TestWithParam<const char*> {};

// The general sequences must still work after a real description has been merged into the table,
// whatever strings that description brings.
TEST_P(TerminalKeys, XtermStyleSequencesGiveThePcCodes) {
  auto caps = LoadTerminfoKeys(GetParam());
  ASSERT_TRUE(caps) << "no terminfo entry for " << GetParam();
  const KeyTable table = BuildKeyTable(*caps);
  for (const Case& c : kXtermStyleKeys) {
    // The + 1 skips the Esc byte, which would otherwise go raw into the failure message.
    EXPECT_EQ(Decode(table, c.bytes), Keys{c.code}) << GetParam() << " " << c.bytes + 1;
  }
}

TEST_P(TerminalKeys, TheDescriptionsOwnKeyStringsGiveThePcCodes) {
  auto caps = LoadTerminfoKeys(GetParam());
  ASSERT_TRUE(caps);
  // Every description names at least these.
  for (const char* must : {"kf1", "kf10", "kcuu1", "kich1", "kdch1", "khome", "knp"}) {
    // ExpectCapsDecode skips absent names, so without this check a nearly empty description would
    // pass.
    EXPECT_TRUE(std::any_of(caps->begin(), caps->end(), [&](auto& c) { return c.cap == must; }))
        << must;
  }
  ExpectCapsDecode(GetParam(), kCapMeaning);
  ExpectCapsDecode(GetParam(), kXtermFunctionCaps);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeys,
                         testing::Values("xterm-256color", "tmux-256color", "screen-256color"),
                         [](const auto& p) {
                           std::string name = p.param;
                           // Test names may not contain a hyphen, so "xterm-256color" becomes
                           // "xterm_256color".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(OtherTerminalKeys, RxvtAndLinuxConsoleStringsGiveThePcCodes) {
  for (const char* term : {"rxvt-unicode-256color", "rxvt", "linux"}) {
    if (!LoadTerminfoKeys(term)) continue;  // not every system carries these entries
    ExpectCapsDecode(term, kCapMeaning);
    ExpectCapsDecode(term, kTenKeyFunctionCaps);
  }
  // With no description given, these variants must come from the general sequences, so this part
  // runs even where the entries above are not installed.
  const KeyTable table = BuildKeyTable({});
  const Case variants[] = {
      {"\x1b[[A", key::F1},        {"\x1b[[E", 0x3F00},        {"\x1b[7~", key::Home},
      {"\x1b[8~", key::End},       {"\x1bOd", key::CtrlLeft},  {"\x1b[c", key::Right},
      {"\x1b[5^", key::CtrlPgUp},  {"\x1b[7^", key::CtrlHome}, {"\x1b[25~", 0x5600},
      {"\x1b[34~", key::ShiftF10}, {"\x1b[17^", 0x6300},       {"\x1b[2$", key::Ins},
  };
  for (const Case& c : variants) EXPECT_EQ(Decode(table, c.bytes), Keys{c.code}) << c.bytes + 1;
}

TEST(KeyDecoder, SingleBytes) {
  const KeyTable table = BuildKeyTable({});
  EXPECT_EQ(Decode(table, "a"), Keys{0x0061});
  EXPECT_EQ(Decode(table, "Z"), Keys{0x005A});
  EXPECT_EQ(Decode(table, "\x7f\x08"), (Keys{key::Backspace, key::Backspace}));
  EXPECT_EQ(Decode(table, "\r\t"), (Keys{key::Enter, key::Tab}));
  EXPECT_EQ(Decode(table, "\x01\x03\x1a"), (Keys{0x0001, 0x0003, 0x001A}));
  // The length is given because a "\0" literal would convert to an empty string.
  EXPECT_EQ(Decode(table, std::string(1, '\0')), Keys{0x0300});
}

TEST(KeyDecoder, LoneEscIsRecognisedOnlyAfterTheWait) {
  const KeyTable table = BuildKeyTable({});
  // The Esc arrives at 100 with a wait of 40, so the deadline is 140: at 139 it may still begin a
  // sequence, at 140 exactly it is a key. Once nothing is pending there is no deadline, and a
  // caller has nothing to wake up for.
  KeyDecoder d(table, true, Millis{40});
  d.Push("\x1b", Millis{100});
  EXPECT_FALSE(d.HasKey());
  EXPECT_EQ(d.Deadline(), Millis{140});
  d.Advance(Millis{139});
  EXPECT_FALSE(d.HasKey());
  d.Advance(Millis{140});
  EXPECT_EQ(TakeAll(d), Keys{key::Esc});
  EXPECT_FALSE(d.Deadline());
}

TEST(KeyDecoder, SequencesSplitAcrossReadsAreJoined) {
  const KeyTable table = BuildKeyTable({});
  KeyDecoder d(table, true);
  d.Push("\x1b", Millis{0});
  d.Push("[1;", Millis{5});
  EXPECT_FALSE(d.HasKey());
  // One read both ends a sequence and starts the next: "5A" completes Ctrl-Up, while Esc O is held
  // back, since it is Alt-O alone but F1 once the P follows.
  d.Push("5A\x1bO", Millis{10});
  EXPECT_EQ(TakeAll(d), Keys{key::CtrlUp});
  d.Push("P", Millis{30});
  EXPECT_EQ(TakeAll(d), Keys{key::F1});
  // The wait is counted from the last byte, so a slow sequence still completes.
  d.Push("\x1b[", Millis{100});
  // The last byte comes 60 ms after the first but 30 ms after the one before it.
  d.Push("2", Millis{130});
  d.Push("~", Millis{160});
  EXPECT_EQ(TakeAll(d), Keys{key::Ins});
}

TEST(KeyDecoder, EscThenKeysAfterTheWaitAreSeparateKeys) {
  const KeyTable table = BuildKeyTable({});
  KeyDecoder d(table, true, Millis{40});
  d.Push("\x1b", Millis{0});
  // The caller missed its deadline; the next read still must not join the Esc.
  d.Push("a", Millis{500});
  // Push has to settle the expired Esc before it looks at the new byte, or this would be Alt-A. In
  // the same way the "[A" below, 100 ms after its Esc, must come out as two characters and not as
  // Up.
  EXPECT_EQ(TakeAll(d), (Keys{key::Esc, 0x0061}));
  d.Push("\x1b", Millis{600});
  d.Push("[A", Millis{700});
  EXPECT_EQ(TakeAll(d), (Keys{key::Esc, '[', 'A'}));
}

TEST(KeyDecoder, SeveralKeysInOneRead) {
  const KeyTable table = BuildKeyTable({});
  // The final byte closes a sequence, so the x straight after the Q is a key of its own.
  EXPECT_EQ(Decode(table, "\x1bOP\x1b[1;3Qx\x1b[3~"), (Keys{key::F1, 0x6900, 'x', key::Del}));
}

TEST(KeyDecoder, AltAsEscPrefix) {
  const KeyTable table = BuildKeyTable({});
  // Some literals are split because a hex escape takes in all hex digits after it: "\x1ba" would
  // be read as one number. Esc O and Esc [ also begin longer sequences, so they become Alt keys
  // only when nothing follows.
  const Case cases[] = {
      {"\x1b"
       "a",
       key::AltA},
      {"\x1b"
       "A",
       key::AltA},
      {"\x1bx", key::AltX},
      {"\x1bs", key::AltS},
      {"\x1bz", key::AltZ},
      {"\x1bm", key::AltM},
      {"\x1b"
       "1",
       key::Alt1},
      {"\x1b"
       "9",
       key::Alt9},
      {"\x1b"
       "0",
       key::Alt0},
      {"\x1b=", key::AltEquals},
      {"\x1b-", key::AltMinus},
      {"\x1bO", key::AltO},
      {"\x1b[", 0x1A00},
      // Alt-Backspace, whichever of its two codes the terminal sends for Backspace.
      {"\x1b\x7f", key::AltBackspace},
      {"\x1b\x08", key::AltBackspace},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(table, c.bytes), Keys{c.code}) << c.bytes + 1;
  // Alt with a key that has no Alt code: the Esc, then the key.
  EXPECT_EQ(Decode(table, "\x1b\x1b"), (Keys{key::Esc, key::Esc}));
}

TEST(KeyDecoder, AltAsMetaBitWithoutUtf8) {
  const KeyTable table = BuildKeyTable({});
  // Taking off the top bit gives the key: 0xE1 - 0x80 is 0x61, 'a', and 0xB1 - 0x80 is 0x31, '1'.
  EXPECT_EQ(Decode(table, "\xe1", false), Keys{key::AltA});
  EXPECT_EQ(Decode(table, "\xb1", false), Keys{key::Alt1});
  EXPECT_EQ(Decode(table, "\xbd", false), Keys{key::AltEquals});
  EXPECT_EQ(Decode(table, "\xf8", false), Keys{key::AltX});
  // Under UTF-8 the same bytes are no characters and give nothing.
  EXPECT_EQ(Decode(table, "\xe1", true), Keys{});
  // A well-formed UTF-8 character is one even without a UTF-8 locale.
  EXPECT_EQ(Decode(table, "\xc3\xa9", false), Keys{0x82});
}

TEST(KeyDecoder, Utf8CharactersArriveInCodePage437) {
  const KeyTable table = BuildKeyTable({});
  EXPECT_EQ(Decode(table, "é░┌█"), (Keys{0x82, 0xB0, 0xDA, 0xDB}));
  EXPECT_EQ(Decode(table, "☺♥"), (Keys{0x01, 0x03}));
  // Characters code page 437 lacks are dropped; the rest stays.
  EXPECT_EQ(Decode(table, "a€b😀c"), (Keys{'a', 'b', 'c'}));
  // Broken and overlong sequences give nothing.
  EXPECT_EQ(Decode(table, "\xe2\x94z\xc0\xaf\x80"), Keys{'z'});
  // The three bytes E2 94 8C make one character, ┌, so the first two must be kept between reads
  // without yielding a key.
  KeyDecoder d(table, true);
  d.Push("\xe2\x94", Millis{0});
  EXPECT_FALSE(d.HasKey());
  d.Push("\x8c", Millis{1});
  EXPECT_EQ(TakeAll(d), Keys{0xDA});
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  const KeyTable table = BuildKeyTable({});
  // The x must survive and nothing before it: the sequence ends at its final byte, here the A. If
  // just the Esc were dropped, "[1;9A" would arrive as typed text.
  EXPECT_EQ(Decode(table, "\x1b[1;9Ax"), Keys{'x'});
  EXPECT_EQ(Decode(table, "\x1b[200~y"), Keys{'y'});
  EXPECT_EQ(Decode(table, "\x1b[?1;2cz"), Keys{'z'});
  EXPECT_EQ(Decode(table, "\x1bOzq"), Keys{'q'});
}

TEST(KeyDecoder, TheDescriptionOverridesTheGeneralSequences) {
  // The kcbt string is the real conflict: Esc Tab means Alt-Tab in the general rules, and the
  // description's Shift-Tab has to win.
  const TerminfoKey caps[] = {{"kf1", "\x1b[11~"}, {"kcbt", "\x1b\t"}, {"kf5", "\x1b[[E"}};
  const KeyTable table = BuildKeyTable(caps);
  EXPECT_EQ(Decode(table, "\x1b\t"), Keys{key::ShiftTab});
  EXPECT_EQ(Decode(BuildKeyTable({}), "\x1b\t"), Keys{0xA500});  // Alt-Tab elsewhere
  EXPECT_EQ(Decode(table, "\x1b[[E"), Keys{0x3F00});
  // With NumLock on, the keypad digits send what some descriptions name as its corners.
  const TerminfoKey corners[] = {{"ka1", "\x1bOw"}, {"kc3", "\x1bOs"}};
  // Here the description does not win: ka1 and kc3 name the corners of the keypad, yet the digits
  // 7 and 3 are what must come out.
  EXPECT_EQ(Decode(BuildKeyTable(corners), "\x1bOw\x1bOs\x1bOM"), (Keys{'7', '3', key::Enter}));
  // Strings that are not escape sequences are left to the single-byte rules.
  const TerminfoKey backspace[] = {{"kbs", "\x08"}};
  EXPECT_EQ(Decode(BuildKeyTable(backspace), "\x08"), Keys{key::Backspace});
}

}  // namespace
}  // namespace mosaikon
