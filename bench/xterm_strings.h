#pragma once
// What an xterm of 256 colours offers the painter, rows moved by a scroll region (insert and
// delete line there too, as the terminal has them), for the benchmarks that encode frames.
#include <cstddef>
#include <string>

#include "platform/frame_painter.h"
#include "platform/palette.h"

namespace mosaikon::bench {

inline TerminalStrings XtermStrings() {
  TerminalStrings s;
  s.colours = 256;
  for (int pc = 0; pc < 16; ++pc) {
    const std::string n = std::to_string(ColourFor(pc, 256).index);
    s.setFg[static_cast<size_t>(pc)] = "\x1b[38;5;" + n + "m";
    s.setBg[static_cast<size_t>(pc)] = "\x1b[48;5;" + n + "m";
  }
  s.reset = "\x1b(B\x1b[m";
  s.bold = "\x1b[1m";
  s.blink = "\x1b[5m";
  s.reverse = "\x1b[7m";
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.hide = "\x1b[?25l";
  s.show = "\x1b[?12l\x1b[?25h";
  s.dim = "\x1b[2m";
  s.csr = "\x1b[%i%p1%d;%p2%dr";
  s.ind = "\n";
  s.ri = "\x1bM";
  s.indn = "\x1b[%p1%dS";
  s.rin = "\x1b[%p1%dT";
  s.il1 = "\x1b[L";
  s.dl1 = "\x1b[M";
  s.il = "\x1b[%p1%dL";
  s.dl = "\x1b[%p1%dM";
  return s;
}

}  // namespace mosaikon::bench
