// Loads a picture file the way Alt-L does, under the standard reading, and writes rows 1-24
// as character and attribute bytes, so that the peer renderer can draw our cells with its
// own font beside its drawing of the file. Prints "ice" when the picture shows the blink
// bit as a bright background.
#include <cstdio>
#include <fstream>
#include <string>

#include "editor/application.h"
#include "platform/plain_shell_runner.h"
#include "platform/scripted_keys.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: peer_cells PICTURE OUT.bin\n");
    return 2;
  }
  mosaikon::ScriptedKeys keys;
  mosaikon::PlainShellRunner shell;
  mosaikon::Application app(keys, shell, {&mosaikon::kStandardReading, false});
  app.Startup();
  keys.Push(mosaikon::key::AltL);
  keys.Type(std::string(argv[1]) + "\r");
  try {
    app.Run();
  } catch (const mosaikon::InputClosed&) {
  }
  std::ofstream out(argv[2], std::ios::binary);
  for (size_t i = 0; i < 24 * 80; ++i) {
    const mosaikon::ScreenCell cell = app.screen().Cells()[i];
    out.put(static_cast<char>(cell.ch));
    out.put(static_cast<char>(cell.attr));
  }
  if (app.picture().IceColours()) std::puts("ice");
  return out ? 0 : 1;
}
