// Fuzz target for the load command's choice between a screen image and a stream: any bytes
// as a file (a 4000-byte one, when the input is that long, read as an image or as a stream
// as its first byte says), loaded by the whole editor through its prompts. Built with
// -DMOSAIKON_FUZZ=ON (clang).
#include <cstdint>
#include <cstdlib>

#include "cli/headless.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mosaikon;
  static const fuzz::FuzzFile file;
  file.Write(data, size);
  Headless h;
  h.keys.Type(std::string(file.Name()) + "\r");
  h.keys.Push(size > 0 && (data[0] & 1) ? 'y' : 'n');
  try {
    h.app.files().LoadScreenFile(false);
  } catch (const InputClosed&) {
  }
  // The status row is the editor's, whatever the file held.
  if (h.app.windows().TopIndex() != 0) std::abort();
  return 0;
}
