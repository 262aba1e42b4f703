// The terminal key map: which byte sequences stand for which PC keys.
#include <array>
#include <optional>
#include <string>

#include "platform/key_decoder.h"

namespace mosaikon {

namespace {

// A key that comes with Shift, Ctrl and Alt variants. The grey keys give the same code
// with Shift as without, as on the PC.
struct ModifiedKey {
  KeyCode plain, shift, ctrl, alt;
  char final;           // xterm "CSI 1;m X" / "SS3 X" letter, 0 if none
  int tilde[2];         // "CSI n ~" numbers, 0 if none
  const char* cap;      // its own terminfo key string
  const char* capName;  // stem of the extended capabilities (kUP, kUP5, ...)
};

constexpr KeyCode S(int scan) {
  return static_cast<KeyCode>(scan << 8);
}

// Places in kModifiedKeys.
constexpr size_t kUp = 12, kDown = 13;

constexpr std::array<ModifiedKey, 22> kModifiedKeys = {{
    {S(0x3B), S(0x54), S(0x5E), S(0x68), 'P', {11, 0}, "kf1", nullptr},
    {S(0x3C), S(0x55), S(0x5F), S(0x69), 'Q', {12, 0}, "kf2", nullptr},
    {S(0x3D), S(0x56), S(0x60), S(0x6A), 'R', {13, 0}, "kf3", nullptr},
    {S(0x3E), S(0x57), S(0x61), S(0x6B), 'S', {14, 0}, "kf4", nullptr},
    {S(0x3F), S(0x58), S(0x62), S(0x6C), 0, {15, 0}, "kf5", nullptr},
    {S(0x40), S(0x59), S(0x63), S(0x6D), 0, {17, 0}, "kf6", nullptr},
    {S(0x41), S(0x5A), S(0x64), S(0x6E), 0, {18, 0}, "kf7", nullptr},
    {S(0x42), S(0x5B), S(0x65), S(0x6F), 0, {19, 0}, "kf8", nullptr},
    {S(0x43), S(0x5C), S(0x66), S(0x70), 0, {20, 0}, "kf9", nullptr},
    {S(0x44), S(0x5D), S(0x67), S(0x71), 0, {21, 0}, "kf10", nullptr},
    {S(0x85), S(0x87), S(0x89), S(0x8B), 0, {23, 0}, "kf11", nullptr},
    {S(0x86), S(0x88), S(0x8A), S(0x8C), 0, {24, 0}, "kf12", nullptr},
    {S(0x48), S(0x48), S(0x8D), S(0x98), 'A', {0, 0}, "kcuu1", "UP"},
    {S(0x50), S(0x50), S(0x91), S(0xA0), 'B', {0, 0}, "kcud1", "DN"},
    {S(0x4D), S(0x4D), S(0x74), S(0x9D), 'C', {0, 0}, "kcuf1", "RIT"},
    {S(0x4B), S(0x4B), S(0x73), S(0x9B), 'D', {0, 0}, "kcub1", "LFT"},
    {S(0x47), S(0x47), S(0x77), S(0x97), 'H', {1, 7}, "khome", "HOM"},
    {S(0x4F), S(0x4F), S(0x75), S(0x9F), 'F', {4, 8}, "kend", "END"},
    {S(0x49), S(0x49), S(0x84), S(0x99), 0, {5, 0}, "kpp", "PRV"},
    {S(0x51), S(0x51), S(0x76), S(0xA1), 0, {6, 0}, "knp", "NXT"},
    {S(0x52), S(0x52), S(0x92), S(0xA2), 0, {2, 0}, "kich1", "IC"},
    {S(0x53), S(0x53), S(0x93), S(0xA3), 0, {3, 0}, "kdch1", "DC"},
}};

// xterm's modifier parameter m: 1 + (Shift 1, Alt 2, Ctrl 4). Ctrl wins over Alt over
// Shift, since a PC key has one code for each.
KeyCode WithModifier(const ModifiedKey& k, int m) {
  const int bits = m - 1;
  if (bits & 4) return k.ctrl;
  if (bits & 2) return k.alt;
  if (bits & 1) return k.shift;
  return k.plain;
}

// Sequences of other terminal families, where they differ from xterm's.
struct FixedSequence {
  const char* bytes;
  KeyCode code;
};

constexpr FixedSequence kFixedSequences[] = {
    {"\x1b[Z", key::ShiftTab},
    // Linux console F1-F5.
    {"\x1b[[A", S(0x3B)},
    {"\x1b[[B", S(0x3C)},
    {"\x1b[[C", S(0x3D)},
    {"\x1b[[D", S(0x3E)},
    {"\x1b[[E", S(0x3F)},
    // rxvt and the Linux console send Shift-F3..F10 as F13..F20 (Shift-F1/F2 coincide
    // with F11/F12 there).
    {"\x1b[25~", S(0x56)},
    {"\x1b[26~", S(0x57)},
    {"\x1b[28~", S(0x58)},
    {"\x1b[29~", S(0x59)},
    {"\x1b[31~", S(0x5A)},
    {"\x1b[32~", S(0x5B)},
    {"\x1b[33~", S(0x5C)},
    {"\x1b[34~", S(0x5D)},
    // rxvt arrows: lower-case finals, Shift with CSI, Ctrl with SS3.
    {"\x1b[a", key::Up},
    {"\x1b[b", key::Down},
    {"\x1b[c", key::Right},
    {"\x1b[d", key::Left},
    {"\x1bOa", key::CtrlUp},
    {"\x1bOb", key::CtrlDown},
    {"\x1bOc", key::CtrlRight},
    {"\x1bOd", key::CtrlLeft},
    // The numeric keypad in application mode.
    {"\x1bOM", key::Enter},
    {"\x1bOX", '='},
    {"\x1bOj", '*'},
    {"\x1bOk", '+'},
    {"\x1bOl", ','},
    {"\x1bOm", '-'},
    {"\x1bOn", '.'},
    {"\x1bOo", '/'},
    {"\x1bOp", '0'},
    {"\x1bOq", '1'},
    {"\x1bOr", '2'},
    {"\x1bOs", '3'},
    {"\x1bOt", '4'},
    {"\x1bOu", '5'},
    {"\x1bOv", '6'},
    {"\x1bOw", '7'},
    {"\x1bOx", '8'},
    {"\x1bOy", '9'},
};

// Terminfo keys with no modifier variants of their own.
struct NamedCap {
  const char* cap;
  KeyCode code;
};

// The keypad corner caps (ka1, kc3, ...) are left out: in keypad transmit mode those
// strings come from the digit keys, which the table above already gives as digits.
constexpr NamedCap kPlainCaps[] = {
    {"kcbt", key::ShiftTab},
    {"kent", key::Enter},
};

// Alt with a character, on a US keyboard: the scan code of its key. Shifted symbols share
// their key's code, as Alt with Shift does on the PC.
struct AltKey {
  const char* chars;
  KeyCode code;
};

constexpr AltKey kAltKeys[] = {
    {"qQ", S(0x10)}, {"wW", S(0x11)}, {"eE", S(0x12)},  {"rR", S(0x13)}, {"tT", S(0x14)},
    {"yY", S(0x15)}, {"uU", S(0x16)}, {"iI", S(0x17)},  {"oO", S(0x18)}, {"pP", S(0x19)},
    {"[{", S(0x1A)}, {"]}", S(0x1B)}, {"aA", S(0x1E)},  {"sS", S(0x1F)}, {"dD", S(0x20)},
    {"fF", S(0x21)}, {"gG", S(0x22)}, {"hH", S(0x23)},  {"jJ", S(0x24)}, {"kK", S(0x25)},
    {"lL", S(0x26)}, {";:", S(0x27)}, {"'\"", S(0x28)}, {"`~", S(0x29)}, {"\\|", S(0x2B)},
    {"zZ", S(0x2C)}, {"xX", S(0x2D)}, {"cC", S(0x2E)},  {"vV", S(0x2F)}, {"bB", S(0x30)},
    {"nN", S(0x31)}, {"mM", S(0x32)}, {",<", S(0x33)},  {".>", S(0x34)}, {"/?", S(0x35)},
    {"1!", S(0x78)}, {"2@", S(0x79)}, {"3#", S(0x7A)},  {"4$", S(0x7B)}, {"5%", S(0x7C)},
    {"6^", S(0x7D)}, {"7&", S(0x7E)}, {"8*", S(0x7F)},  {"9(", S(0x80)}, {"0)", S(0x81)},
    {"-_", S(0x82)}, {"=+", S(0x83)}, {"\r", S(0x1C)},  {"\t", S(0xA5)}, {"\x7f\b", S(0x0E)},
};

std::string Csi(const std::string& body) {
  return "\x1b[" + body;
}

void AddXtermSequences(KeyTable& table) {
  for (const ModifiedKey& k : kModifiedKeys) {
    if (k.final != 0) {
      const std::string f(1, k.final);
      table.Add(Csi(f), k.plain);
      table.Add("\x1bO" + f, k.plain);
      for (int m = 2; m <= 8; ++m) {
        table.Add(Csi("1;" + std::to_string(m) + f), WithModifier(k, m));
        table.Add("\x1bO" + std::to_string(m) + f, WithModifier(k, m));
      }
    }
    for (int n : k.tilde) {
      if (n == 0) continue;
      const std::string num = std::to_string(n);
      table.Add(Csi(num + "~"), k.plain);
      for (int m = 2; m <= 8; ++m)
        table.Add(Csi(num + ";" + std::to_string(m) + "~"), WithModifier(k, m));
      // rxvt: "$" Shift, "^" Ctrl, "@" Ctrl-Shift.
      table.Add(Csi(num + "$"), k.shift);
      table.Add(Csi(num + "^"), k.ctrl);
      table.Add(Csi(num + "@"), k.ctrl);
    }
  }
  for (const FixedSequence& s : kFixedSequences) table.Add(s.bytes, s.code);
}

// What a terminfo capability name means, if it is a key this table knows.
std::optional<KeyCode> CapKey(const std::string& cap, bool xtermFunctionKeys) {
  for (const ModifiedKey& k : kModifiedKeys) {
    if (cap == k.cap) return k.plain;
    if (k.capName == nullptr) continue;
    const std::string stem = std::string("k") + k.capName;
    if (cap == stem) return k.shift;
    if (cap.size() == stem.size() + 1 && cap.starts_with(stem)) {
      const char m = cap.back();
      if (m >= '2' && m <= '8') return WithModifier(k, m - '0');
    }
  }
  if (cap == "kri") return kModifiedKeys[kUp].shift;
  if (cap == "kind") return kModifiedKeys[kDown].shift;
  for (const NamedCap& c : kPlainCaps) {
    if (cap == c.cap) return c.code;
  }
  if (cap.starts_with("kf") && cap.size() > 2) {
    const int n = std::stoi(cap.substr(2));
    if (n <= 12) return std::nullopt;  // kf1-kf12 are the rows' own caps above
    if (xtermFunctionKeys) {
      // kf13-kf24 Shift, kf25-36 Ctrl, kf37-48 Ctrl-Shift, kf49-60 Alt, kf61- Alt-Shift.
      constexpr int kModOfGroup[] = {1, 2, 5, 6, 3, 4};
      const int group = (n - 1) / 12;
      if (group > 5) return std::nullopt;
      return WithModifier(kModifiedKeys[static_cast<size_t>((n - 1) % 12)], kModOfGroup[group]);
    }
    // Ten-key families: F13-F20 are Shift-F3..F10.
    if (n <= 20) return kModifiedKeys[static_cast<size_t>(n - 11)].shift;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> KeyCapNames() {
  std::vector<std::string> names;
  for (const ModifiedKey& k : kModifiedKeys) {
    names.emplace_back(k.cap);
    if (k.capName == nullptr) continue;
    const std::string stem = std::string("k") + k.capName;
    names.push_back(stem);
    for (char m = '3'; m <= '8'; ++m) names.push_back(stem + m);
  }
  names.emplace_back("kri");
  names.emplace_back("kind");
  for (const NamedCap& c : kPlainCaps) names.emplace_back(c.cap);
  for (int n = 13; n <= 63; ++n) names.push_back("kf" + std::to_string(n));
  return names;
}

KeyTable BuildKeyTable(std::span<const TerminfoKey> caps) {
  KeyTable table;
  AddXtermSequences(table);
  // xterm's layout of F13 and up carries the modifier in the sequence ("CSI 1;2P").
  bool xtermFunctionKeys = false;
  for (const TerminfoKey& c : caps) {
    if (c.cap == "kf13") xtermFunctionKeys = c.value.find(';') != std::string::npos;
  }
  // The description's own strings take precedence over the general ones.
  for (const TerminfoKey& c : caps) {
    if (c.value.size() < 2 || c.value[0] != '\x1b') continue;
    if (auto code = CapKey(c.cap, xtermFunctionKeys)) table.Add(c.value, *code);
  }
  return table;
}

std::optional<KeyCode> AltKeyCode(unsigned char c) {
  for (const AltKey& k : kAltKeys) {
    for (const char* p = k.chars; *p != 0; ++p) {
      if (static_cast<unsigned char>(*p) == c) return k.code;
    }
  }
  return std::nullopt;
}

}  // namespace mosaikon
