#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace mosaikon {
namespace {

using Millis = KeyDecoder::Millis;
using A = MouseAction;
using B = MouseButton;

// What came out: each key, with the report behind each key::Mouse.
struct Out {
  std::vector<KeyCode> keys;
  std::vector<MouseEvent> mice;
};

Out TakeAll(KeyDecoder& d) {
  Out out;
  while (d.HasKey()) {
    const KeyCode k = d.Take();
    out.keys.push_back(k);
    if (k == key::Mouse) out.mice.push_back(d.LastMouse());
  }
  return out;
}

// The reads one after another, 1 ms apart, then the end of input.
Out Decode(const std::vector<std::string>& reads) {
  static const KeyTable table = BuildKeyTable({});
  KeyDecoder d(table, true);
  Millis now{0};
  for (const std::string& r : reads) d.Push(r, now++);
  d.Advance(now + Millis{1000});
  return TakeAll(d);
}

MouseEvent Ev(A a, B b, int row, int col, bool shift = false, bool alt = false, bool ctrl = false) {
  return MouseEvent{
      .action = a, .button = b, .shift = shift, .alt = alt, .ctrl = ctrl, .row = row, .col = col};
}

struct ReportCase {
  const char* name;
  std::string bytes;
  std::optional<MouseEvent> event;  // none: dropped
};

const ReportCase kReports[] = {
    {"left press", "\x1b[<0;1;1M", Ev(A::Press, B::Left, 1, 1)},
    {"middle press", "\x1b[<1;10;5M", Ev(A::Press, B::Middle, 5, 10)},
    {"right press", "\x1b[<2;80;24M", Ev(A::Press, B::Right, 24, 80)},
    {"left release", "\x1b[<0;3;4m", Ev(A::Release, B::Left, 4, 3)},
    {"right release", "\x1b[<2;3;4m", Ev(A::Release, B::Right, 4, 3)},
    {"left drag", "\x1b[<32;7;8M", Ev(A::Drag, B::Left, 8, 7)},
    {"right drag", "\x1b[<34;7;8M", Ev(A::Drag, B::Right, 8, 7)},
    {"wheel up", "\x1b[<64;2;3M", Ev(A::Press, B::WheelUp, 3, 2)},
    {"wheel down", "\x1b[<65;2;3M", Ev(A::Press, B::WheelDown, 3, 2)},
    {"shift", "\x1b[<4;2;3M", Ev(A::Press, B::Left, 3, 2, true)},
    {"alt", "\x1b[<8;2;3M", Ev(A::Press, B::Left, 3, 2, false, true)},
    {"ctrl", "\x1b[<16;2;3M", Ev(A::Press, B::Left, 3, 2, false, false, true)},
    {"all three on a drag", "\x1b[<60;2;3M", Ev(A::Drag, B::Left, 3, 2, true, true, true)},
    {"beyond 223", "\x1b[<0;300;250M", Ev(A::Press, B::Left, 250, 300)},
    {"largest", "\x1b[<0;9999;9999M", Ev(A::Press, B::Left, 9999, 9999)},
    {"column 0", "\x1b[<0;0;5M", std::nullopt},
    {"row 0", "\x1b[<0;5;0M", std::nullopt},
    {"row too far", "\x1b[<0;5;10000M", std::nullopt},
    {"huge number", "\x1b[<0;5;99999999999999M", std::nullopt},
    {"two numbers", "\x1b[<0;5M", std::nullopt},
    {"four numbers", "\x1b[<0;5;6;7M", std::nullopt},
    {"empty number", "\x1b[<0;;6M", std::nullopt},
    {"no numbers", "\x1b[<M", std::nullopt},
    {"stray byte", "\x1b[<0;5:1;6M", std::nullopt},
    {"moving, no button", "\x1b[<35;5;6M", std::nullopt},
    {"sideways wheel", "\x1b[<66;5;6M", std::nullopt},
    {"wheel release", "\x1b[<64;5;6m", std::nullopt},
    {"button 8", "\x1b[<128;5;6M", std::nullopt},
    {"other final byte", "\x1b[<0;5;6x", std::nullopt},
    {"letter for a number", "\x1b[<0;a;5M", std::nullopt},
    {"letter after the button", "\x1b[<0x;4;5m", std::nullopt},
    // The X10 form: button, column and row each plus 32, in a byte.
    {"X10 left press", "\x1b[M *%", Ev(A::Press, B::Left, 5, 10)},
    {"X10 right press", "\x1b[M\"!!", Ev(A::Press, B::Right, 1, 1)},
    {"X10 release", "\x1b[M#pX", Ev(A::Release, B::Left, 56, 80)},
    {"X10 drag", "\x1b[M@$%", Ev(A::Drag, B::Left, 5, 4)},
    {"X10 wheel down", "\x1b[Ma$%", Ev(A::Press, B::WheelDown, 5, 4)},
    {"X10 ctrl", "\x1b[M0$%", Ev(A::Press, B::Left, 5, 4, false, false, true)},
    {"X10 past column 95", "\x1b[M \xff\xff", Ev(A::Press, B::Left, 223, 223)},
    {"X10 column 0", "\x1b[M  %", std::nullopt},
    {"X10 moving, no button", "\x1b[MC$%", std::nullopt},
};

TEST(MouseReports, EachReportWithTheKeysAroundIt) {
  for (const ReportCase& c : kReports) {
    // Alone, between keys, and split across reads at every byte.
    const Out alone = Decode({c.bytes});
    const Out between = Decode({"a" + c.bytes + "\x1b[A"});
    std::vector<std::string> bytes;
    for (char ch : c.bytes) bytes.emplace_back(1, ch);
    const Out split = Decode(bytes);
    const std::vector<KeyCode> none;
    const std::vector<KeyCode> mouse{key::Mouse};
    EXPECT_EQ(alone.keys, c.event ? mouse : none) << c.name;
    EXPECT_EQ(split.keys, alone.keys) << c.name << " split";
    std::vector<KeyCode> around{'a'};
    if (c.event) around.push_back(key::Mouse);
    around.push_back(key::Up);
    EXPECT_EQ(between.keys, around) << c.name << " between keys";
    if (c.event) {
      ASSERT_EQ(alone.mice.size(), 1u) << c.name;
      EXPECT_EQ(alone.mice[0], *c.event) << c.name;
      EXPECT_EQ(split.mice, alone.mice) << c.name << " split";
      EXPECT_EQ(between.mice, alone.mice) << c.name << " between keys";
    }
  }
}

// A report split by longer than the Esc wait: what came first is given up on, and what comes
// late is dropped too, never typed. Typing goes on after it.
TEST(MouseReports, ReportsSplitPastTheEscWaitAreDroppedWhole) {
  static const KeyTable table = BuildKeyTable({});
  struct Case {
    const char* name;
    std::string first, late;
  };
  const Case cases[] = {
      {"SGR, in its last number", "\x1b[<0;12", ";5M"},
      {"SGR, before its final byte", "\x1b[<0;12;5", "m"},
      {"SGR, after its opening", "\x1b[<", "0;12;5M"},
      {"X10, after its opening", "\x1b[M", " *%"},
      {"X10, before its row", "\x1b[M *", "%"},
  };
  for (const Case& c : cases) {
    KeyDecoder d(table, true);
    d.Push(c.first, Millis{0});
    d.Advance(Millis{1000});
    d.Push(c.late + "ab", Millis{2000});
    d.Advance(Millis{3000});
    EXPECT_EQ(TakeAll(d).keys, (std::vector<KeyCode>{'a', 'b'})) << c.name;
  }
  // Split right after its Esc, or its Esc and "[": those went as the keys they are alone
  // (nothing can tell them from a key in time), but no byte of the rest is typed.
  for (const Case& c :
       {Case{"SGR, after its Esc", "\x1b", "[<0;12;5M"},
        Case{"SGR, after Esc [", "\x1b[", "<0;12;5m"}, Case{"X10, after its Esc", "\x1b", "[M *%"},
        Case{"X10, after Esc [", "\x1b[", "M *%"}}) {
    KeyDecoder alone(table, true);
    alone.Push(c.first, Millis{0});
    alone.Advance(Millis{1000});
    std::vector<KeyCode> want = TakeAll(alone).keys;
    ASSERT_FALSE(want.empty()) << c.name;
    want.insert(want.end(), {'a', 'b'});
    KeyDecoder d(table, true);
    d.Push(c.first, Millis{0});
    d.Advance(Millis{1000});
    d.Push(c.late + "ab", Millis{2000});
    d.Advance(Millis{3000});
    EXPECT_EQ(TakeAll(d).keys, want) << c.name;
  }
  // After a lone Esc, what is not a whole report is typed as ever.
  for (const char* typed : {"[<0;5", "[<x;1;1M", "<0;1;1M", "[Mab"}) {
    KeyDecoder d(table, true);
    d.Push("\x1b", Millis{0});
    d.Advance(Millis{1000});
    d.Push(typed, Millis{2000});
    d.Advance(Millis{3000});
    const Out out = TakeAll(d);
    EXPECT_EQ(out.keys.size(), 1 + std::string(typed).size()) << typed;
  }
  // What follows a lost report and cannot belong to it is typed as ever.
  KeyDecoder d(table, true);
  d.Push("\x1b[<0;12", Millis{0});
  d.Advance(Millis{1000});
  d.Push("x;5M", Millis{2000});
  EXPECT_EQ(TakeAll(d).keys, (std::vector<KeyCode>{'x', ';', '5', 'M'}));
}

TEST(MouseReports, CutShortOrNeverEnded) {
  // Cut short by the next key's Esc: the report goes, the key stays.
  EXPECT_EQ(Decode({"\x1b[<0;5\x1b[B"}).keys, std::vector<KeyCode>{key::Down});
  // Left unfinished at the end of input: nothing, not Alt-[ and digits.
  EXPECT_TRUE(Decode({"\x1b[<0;5;"}).keys.empty());
  // A run of digits that never ends is given up on, and typing goes on after it.
  const Out flood = Decode({"\x1b[<" + std::string(100, '1') + ";1;1Mx"});
  EXPECT_EQ(flood.keys, std::vector<KeyCode>{'x'});
  // A drag of many reports in one read keeps every report, in order.
  std::string drag = "\x1b[<0;1;1M";
  for (int c = 2; c <= 80; ++c) drag += "\x1b[<32;" + std::to_string(c) + ";1M";
  drag += "\x1b[<0;80;1m";
  const Out many = Decode({drag});
  ASSERT_EQ(many.mice.size(), 81u);
  for (int c = 2; c <= 80; ++c) EXPECT_EQ(many.mice[static_cast<size_t>(c - 1)].col, c);
  EXPECT_EQ(many.mice.back().action, A::Release);
}

}  // namespace
}  // namespace mosaikon
