// Fuzz target for loading a stream: any bytes, written to a file and drawn twice in a row
// through the file reader, so that a sequence left open by the first load runs on into the
// second. Built with -DMOSAIKON_FUZZ=ON (clang).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/avatar_interpreter.h"
#include "files/byte_stream.h"
#include "fuzz_file.h"

namespace {

// Whatever came in, the position is inside the drawing area and no sequence overflows.
void CheckInvariants(const mosaikon::TerminalState& t) {
  if (t.row < 1 || t.row > t.bottom || t.col < 1 || t.col > t.right) std::abort();
  if (t.paramLen >= 20) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mosaikon;
  static const fuzz::FuzzFile file;
  file.Write(data, size);
  Screen screen;
  TerminalState terminal;
  terminal.TerminalInit(7, 7, 24, 80);
  if (size > 0 && (data[0] & 1)) screen.Video().adapter = 1;  // monochrome reverse video
  AnsiInterpreter ansi(screen, terminal);
  AvatarInterpreter avatar(screen, terminal, ansi);
  for (int load = 0; load < 2; ++load) {
    terminal.row = 1;
    terminal.col = 1;
    FileByteStream stream;
    if (!stream.Open(file.Name())) std::abort();
    avatar.DrawStream(stream);
    CheckInvariants(terminal);
  }
  return 0;
}
