// Fuzz target for the whole editor: any bytes as keys and mouse reports together, each key
// one the editor acts on or an answer its questions take (a file name's characters, but
// never a "/", so that saves stay in the target's own folder), each report a click, drag,
// release or wheel anywhere on the screen and off it. Whatever came, Esc leaves everything
// open and the cursor is on the picture. Built with -DMOSAIKON_FUZZ=ON (clang).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/headless.h"
#include "fuzz_file.h"
#include "screen/program_exit.h"

namespace {

using namespace mosaikon;

// The shell is never started.
class NoShell : public ShellRunner {
 public:
  void RunShell(const std::string&) override {}
};

std::vector<KeyCode> Keys() {
  std::vector<KeyCode> keys = {
      key::Enter,     key::Backspace,    key::Tab,     key::ShiftTab, key::Up,       key::Down,
      key::Left,      key::Right,        key::Home,    key::End,      key::PgUp,     key::PgDn,
      key::Ins,       key::Del,          key::Esc,     key::CtrlUp,   key::CtrlDown, key::CtrlLeft,
      key::CtrlRight, key::CtrlHome,     key::CtrlEnd, key::CtrlPgUp, key::CtrlPgDn, key::AltEquals,
      key::AltMinus,  key::AltBackspace,
  };
  for (KeyCode k : {key::AltQ, key::AltW, key::AltE, key::AltR, key::AltT, key::AltY, key::AltU,
                    key::AltI, key::AltO, key::AltP, key::AltA, key::AltS, key::AltD, key::AltF,
                    key::AltG, key::AltH, key::AltJ, key::AltK, key::AltL, key::AltZ, key::AltX,
                    key::AltC, key::AltV, key::AltB, key::AltN, key::AltM}) {
    keys.push_back(k);
  }
  for (KeyCode k = key::F1; k <= key::F10; k += 0x100) keys.push_back(k);
  for (KeyCode k = key::ShiftF1; k <= key::ShiftF10; k += 0x100) keys.push_back(k);
  for (KeyCode k = key::CtrlF1; k <= key::CtrlF10; k += 0x100) keys.push_back(k);
  for (KeyCode k = key::AltF1; k <= key::AltF10; k += 0x100) keys.push_back(k);
  for (KeyCode k = key::Alt1; k <= key::Alt0; k += 0x100) keys.push_back(k);
  for (char c : std::string("yYnNqQaAvVsSbBoOcCmMfFeElLgGrRtTxXpP0123456789 .p")) {
    keys.push_back(static_cast<uint8_t>(c));
  }
  return keys;
}

MouseEvent Report(uint8_t how, uint8_t row, uint8_t col) {
  MouseEvent e;
  e.action = static_cast<MouseAction>(how % 3);
  e.button = static_cast<MouseButton>((how >> 2) % 5);
  e.shift = (how & 0x20) != 0;
  e.alt = (how & 0x40) != 0;
  e.ctrl = (how & 0x80) != 0;
  e.row = row % 28;  // 0 and 26-27: off the screen
  e.col = col % 84;
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::FuzzFile file;
  static const std::vector<KeyCode> keys = Keys();
  // A picture to load by the name "p" (the letter is among the keys).
  static const bool picture = [] {
    const std::string art = "\x1b[1;33mart\x1b[5;70H\x1b[44mbox\x16\x01\x1e\x19x\x05";
    file.Write(reinterpret_cast<const uint8_t*>(art.data()), art.size(), "p");
    return true;
  }();
  (void)picture;
  NoShell shell;
  Headless h(&shell);
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    if (b >= 0xF0 && i + 2 < size) {
      h.keys.Push(Report(data[i + 1], data[i + 2], b));
      i += 2;
    } else if (b >= 0xE0) {
      const auto ch = static_cast<KeyCode>(b - 0xE0 + 0x80 + (b & 1) * 0x40);  // a byte of 80h+
      h.keys.Push(ch);
    } else {
      h.keys.Push(keys[b % keys.size()]);
    }
  }
  for (int i = 0; i < 40; ++i) h.keys.Push(key::Esc);
  h.keys.Push({'Q', key::Esc, key::Esc});
  try {
    h.Run();
  } catch (const ProgramExit&) {
    file.Clear({"p"});
    return 0;  // quit through the quit box
  }
  file.Clear({"p"});
  if (h.app.windows().TopIndex() != 0) std::abort();
  if (h.CursorRow() < 1 || h.CursorRow() > 24 || h.CursorCol() < 1 || h.CursorCol() > 80) {
    std::abort();
  }
  return 0;
}
