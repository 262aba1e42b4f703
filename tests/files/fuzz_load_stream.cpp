// Fuzz target for the load stream: any bytes, drawn twice in a row so that a sequence left
// open by the first load runs on into the second. Not part of the normal build:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc \
//     tests/files/fuzz_load_stream.cpp src/files/ansi_interpreter.cpp \
//     src/files/avatar_interpreter.cpp src/files/byte_stream.cpp src/screen/screen.cpp \
//     -o fuzz_load_stream && ./fuzz_load_stream -max_len=4096
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/avatar_interpreter.h"

namespace {

// Whatever came in, the position is inside the drawing area and no sequence overflows.
void CheckInvariants(const mosaikon::TerminalState& t) {
  if (t.row < 1 || t.row > t.bottom || t.col < 1 || t.col > t.right) std::abort();
  if (t.paramLen >= 20) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mosaikon;
  Screen screen;
  TerminalState terminal;
  terminal.TerminalInit(7, 7, 24, 80);
  if (size > 0 && (data[0] & 1)) screen.Video().adapter = 1;  // monochrome reverse video
  AnsiInterpreter ansi(screen, terminal);
  AvatarInterpreter avatar(screen, terminal, ansi);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (int load = 0; load < 2; ++load) {
    terminal.row = 1;
    terminal.col = 1;
    StringByteStream stream(bytes);
    avatar.DrawStream(stream);
    CheckInvariants(terminal);
  }
  return 0;
}
