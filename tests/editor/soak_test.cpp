#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cli/headless.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

// Every key the editor acts on, and the answers its questions take, but not the quit box
// (which would end the run) and not the shell.
std::vector<KeyCode> SoakKeys() {
  std::vector<KeyCode> keys = {
      key::Enter,     key::Backspace, key::Tab,       key::ShiftTab, key::Up,       key::Down,
      key::Left,      key::Right,     key::Home,      key::End,      key::PgUp,     key::PgDn,
      key::Ins,       key::Del,       key::Esc,       key::CtrlUp,   key::CtrlDown, key::CtrlLeft,
      key::CtrlRight, key::CtrlHome,  key::AltEquals, key::AltA,     key::AltB,     key::AltC,
      key::AltD,      key::AltE,      key::AltF,      key::AltH,     key::AltI,     key::AltK,
      key::AltL,      key::AltN,      key::AltR,      key::AltS,     key::AltT,     key::AltU,
      key::AltV,      key::AltY,      key::ShiftF1,   key::CtrlF10,  key::Alt0,
  };
  for (KeyCode k = key::F1; k <= key::F10; k += 0x100) keys.push_back(k);
  for (KeyCode k = key::AltF1; k <= key::AltF10; k += 0x100) keys.push_back(k);
  for (KeyCode k = key::CtrlF1; k <= key::CtrlF5; k += 0x100) keys.push_back(k);
  for (KeyCode k = key::Alt1; k <= key::Alt9; k += 0x100) keys.push_back(k);
  // Answers: the letters of every question (upper and lower case), digits for the colour
  // numbers and the macro slots, a file name's characters, and any byte at all.
  for (char c : std::string("yYnNqQaAvVsSbBoOcCmMfFeElLgGrRtTxXpP0123456789 .")) {
    keys.push_back(static_cast<uint8_t>(c));
  }
  for (int c = 1; c < 256; c += 17) keys.push_back(static_cast<KeyCode>(c));
  return keys;
}

// Whatever the keys, the editor ends every command it started: afterwards the cursor is on
// the picture and no window is left open.
TEST(Soak, RandomKeysLeaveTheEditorWhole) {
  testing_support::ScratchDir dir;
  testing_support::WriteBytes("p", "\x1b[1;33mart\x16\x01\x1e\x19x\x05");
  testing_support::WriteBytes("b", std::string(4000, '\x1e'));
  const std::vector<KeyCode> keys = SoakKeys();
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> pick(0, keys.size() - 1);
    Headless h;
    for (int i = 0; i < 50000; ++i) {
      // File names that exist now and then, so that loads, views and saves really run.
      if (i % 97 == 0) {
        h.keys.Type(i % 2 ? "p\r" : "b\r");
        continue;
      }
      h.keys.Push(keys[pick(random)]);
    }
    // Whatever is open gives way: Esc leaves every question, Q the macro-slot one.
    for (int i = 0; i < 40; ++i) h.keys.Push(key::Esc);
    h.keys.Push({'Q', key::Esc, key::Esc});
    h.Run();
    EXPECT_EQ(h.keys.Pending(), 0u) << "every key was taken";
    EXPECT_EQ(h.app.windows().TopIndex(), 0) << "a window was left open";
    EXPECT_GE(h.CursorRow(), 1);
    EXPECT_LE(h.CursorRow(), 24);
    EXPECT_GE(h.CursorCol(), 1);
    EXPECT_LE(h.CursorCol(), 80);
  }
}

}  // namespace
}  // namespace mosaikon
