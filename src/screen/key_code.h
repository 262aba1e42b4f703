#pragma once
#include <cstdint>

namespace mosaikon {

// A key: a character code with high byte 0, or a BIOS scan code in the high byte.
using KeyCode = uint16_t;

constexpr uint8_t ScanOf(KeyCode key) {
  return static_cast<uint8_t>(key >> 8);
}
constexpr uint8_t CharOf(KeyCode key) {
  return static_cast<uint8_t>(key & 0xFF);
}

// The codes the program acts on by name.
namespace key {
constexpr KeyCode Backspace = 0x0008, Tab = 0x0009, Enter = 0x000D, Esc = 0x001B;
constexpr KeyCode AltBackspace = 0x0E00;
constexpr KeyCode ShiftTab = 0x0F00;
constexpr KeyCode Up = 0x4800, Down = 0x5000, Left = 0x4B00, Right = 0x4D00;
constexpr KeyCode Home = 0x4700, End = 0x4F00, PgUp = 0x4900, PgDn = 0x5100;
constexpr KeyCode Ins = 0x5200, Del = 0x5300;
constexpr KeyCode F1 = 0x3B00, F10 = 0x4400;
constexpr KeyCode ShiftF1 = 0x5400, ShiftF10 = 0x5D00;
constexpr KeyCode ShiftF6 = 0x5900, ShiftF7 = 0x5A00, ShiftF8 = 0x5B00;
constexpr KeyCode ShiftF2 = 0x5500, ShiftF3 = 0x5600, ShiftF4 = 0x5700, ShiftF5 = 0x5800;
constexpr KeyCode CtrlF1 = 0x5E00, CtrlF5 = 0x6200, CtrlF10 = 0x6700;
constexpr KeyCode AltF1 = 0x6800, AltF10 = 0x7100;
constexpr KeyCode CtrlLeft = 0x7300, CtrlRight = 0x7400, CtrlEnd = 0x7500, CtrlPgDn = 0x7600;
constexpr KeyCode CtrlHome = 0x7700, CtrlPgUp = 0x8400;
constexpr KeyCode CtrlUp = 0x8D00, CtrlDown = 0x9100;
constexpr KeyCode Alt1 = 0x7800, Alt9 = 0x8000, Alt0 = 0x8100, AltMinus = 0x8200,
                  AltEquals = 0x8300;
constexpr KeyCode AltQ = 0x1000, AltW = 0x1100, AltE = 0x1200, AltR = 0x1300, AltT = 0x1400;
constexpr KeyCode AltY = 0x1500, AltU = 0x1600, AltI = 0x1700, AltO = 0x1800, AltP = 0x1900;
constexpr KeyCode AltA = 0x1E00, AltS = 0x1F00, AltD = 0x2000, AltF = 0x2100, AltG = 0x2200;
constexpr KeyCode AltH = 0x2300, AltJ = 0x2400, AltK = 0x2500, AltL = 0x2600;
constexpr KeyCode AltZ = 0x2C00, AltX = 0x2D00, AltC = 0x2E00, AltV = 0x2F00, AltB = 0x3000;
constexpr KeyCode AltN = 0x3100, AltM = 0x3200;
// A mouse report, whose details the keyboard keeps. No key has this scan code, so whatever
// does not ask for the mouse passes it over like any unknown key.
constexpr KeyCode Mouse = 0xFF00;
}  // namespace key

}  // namespace mosaikon
