#pragma once
// The streams the load benchmarks draw, shared by this program's loaders and the peers.
#include <string>

namespace mosaikon::bench {

// About a megabyte of the kind of ANSI that drawings are made of: colour changes, shaded
// blocks, cursor steps and line ends, running on far past row 24; or, onScreen, going back
// to the top every 24 rows, so that a terminal that scrolls never has to.
inline std::string LargeAnsi(bool onScreen = false) {
  std::string out = "\x1b[2J";
  unsigned seed = 1;
  for (int row = 1; out.size() < (1u << 20); ++row) {
    if (onScreen && row % 24 == 0) out += "\x1b[H";
    for (int col = 0; col < 80; ++col) {
      seed = seed * 1103515245u + 12345u;
      if (seed % 5 == 0) {
        out += "\x1b[" + std::to_string(seed % 2) + ";" + std::to_string(30 + (seed >> 8) % 8) +
               ";" + std::to_string(40 + (seed >> 12) % 8) + "m";
      }
      if (seed % 17 == 0) out += "\x1b[" + std::to_string(1 + (seed >> 4) % 3) + "C";
      out.push_back(static_cast<char>(0xB0 + (seed >> 16) % 4));
    }
    out += "\r\n";
  }
  return out;
}

inline std::string BusyAnsiOnScreen() {
  return LargeAnsi(true);
}

// The most work a few bytes can ask: a full-width scroll of 255 rows after the area has
// been filled again, so that no scroll finds it blank. About a megabyte.
inline std::string HostileFullWidth() {
  std::string out;
  while (out.size() < (1u << 20)) {
    out += std::string{'\x16', '\x08', '\x01', '\x01'};
    for (int i = 0; i < 8; ++i) out += std::string{'\x19', static_cast<char>('a' + i), '\xff'};
    out += std::string{'\x16', '\x0a', '\xff', '\x01', '\x01', '\x19', '\x51'};
  }
  return out;
}

// The same with an area wider than the row (it runs over the row ends), where one scroll
// carries cells over several rows; or the same scrolled down.
inline std::string HostileWrapping(bool down = false) {
  std::string out;
  while (out.size() < (1u << 20)) {
    out += std::string{'\x16', '\x08', '\x01', '\x01'};
    for (int i = 0; i < 8; ++i) out += std::string{'\x19', static_cast<char>('a' + i), '\xff'};
    out += std::string{'\x16', down ? '\x0b' : '\x0a', '\xff', '\x01', '\x01', '\x19', '\xff'};
  }
  return out;
}

inline std::string HostileWrappingDown() {
  return HostileWrapping(true);
}

// One screen as busy as one can be: every cell its own colours and a shading character (the
// picture the line keys and the redraw after a load are measured on).
inline std::string BusyPictureAnsi() {
  std::string out = "\x1b[2J";
  unsigned seed = 7;
  for (int r = 0; r < 24; ++r) {
    for (int c = 0; c < 80; ++c) {
      seed = seed * 1103515245u + 12345u;
      out += "\x1b[" + std::to_string((seed >> 4) % 2) + ";" +
             std::to_string(30 + (seed >> 8) % 8) + ";" + std::to_string(40 + (seed >> 12) % 8) +
             "m";
      out.push_back(static_cast<char>(0xB0 + (seed >> 16) % 4));
    }
  }
  return out;
}

// Only scroll codes, none of them finding anything to move after the first.
inline std::string ScrollCodesOnly() {
  std::string out;
  while (out.size() < (1u << 20))
    out += std::string{'\x16', '\x0a', '\xff', '\x01', '\x01', '\x19', '\xff'};
  return out;
}

}  // namespace mosaikon::bench
