// Fuzz target for the standard reading's growing load: any bytes as an ANSI stream with a
// record after it whose height (up to past the row limit) and width the first bytes give,
// loaded by the whole editor, so that the store grows as the stream goes down and as the
// record asks. Built with -DMOSAIKON_FUZZ=ON (clang).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/application.h"
#include "files/sauce.h"
#include "fuzz_file.h"
#include "platform/plain_shell_runner.h"
#include "platform/scripted_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mosaikon;
  static const fuzz::FuzzFile file;
  if (size < 3) return 0;
  const int rows = (data[0] << 8 | data[1]) % (PictureStore::kMaxRows + 200);
  const int cols = data[2] & 0x80 ? kScreenCols : 1 + data[2];
  const std::string stream(reinterpret_cast<const char*>(data + 3), size - 3);
  SauceRecord record;
  record.typeInfo = {static_cast<uint16_t>(cols), static_cast<uint16_t>(rows), 0, 0};
  const std::string bytes = WithSauce(stream, record, SauceFormat::Ansi, rows, cols);
  file.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());

  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app(keys, shell, StartOptions{&kStandardReading});
  app.Startup();
  if (!app.files().LoadNamed(file.Name(), ImageAnswer::Stream).loaded) return 0;
  const PictureView& view = app.view();
  // The store is as tall as the stream and the record say, within the limit, and whole.
  if (view.Height() < 1 || view.Height() > PictureStore::kMaxRows) std::abort();
  if (view.Width() < 1) std::abort();
  if (view.Store().Cells().size() !=
      static_cast<size_t>(view.Height()) * static_cast<size_t>(view.Width())) {
    std::abort();
  }
  return 0;
}
