// Fuzz target for tall .bin reads: any bytes, repeated as often as the first byte says so
// that files run past one screen and up to hundreds of rows, as a .bin file with or without
// a record, loaded under the standard reading. Built with -DMOSAIKON_FUZZ=ON (clang).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/application.h"
#include "fuzz_file.h"
#include "platform/plain_shell_runner.h"
#include "platform/scripted_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mosaikon;
  static const fuzz::FuzzFile file;
  if (size < 1) return 0;
  const int times = 1 + (data[0] & 0x3F);
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
  constexpr const char* kName = "in.bin";
  file.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), kName);

  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app(keys, shell, StartOptions{&kStandardReading});
  app.Startup();
  const ImageAnswer answer = data[0] & 0x40 ? ImageAnswer::Image : ImageAnswer::Stream;
  if (!app.files().LoadNamed(kName, answer).loaded) return 0;
  const PictureView& view = app.view();
  if (view.Height() < 1 || view.Height() > PictureStore::kMaxRows) std::abort();
  if (view.Store().Cells().size() !=
      static_cast<size_t>(view.Height()) * static_cast<size_t>(view.Width())) {
    std::abort();
  }
  return 0;
}
