// The largest picture, 1,000 columns by 10,000 rows, through the editor as a user takes it:
// loaded, its view moved down to the last row a screen at a time and sideways to the last
// column a column at a time, and saved; with the time of each and the resident memory the
// picture costs, in bytes a cell. "make FILE" writes the picture (an ANSI file with its
// record) in a process of its own, so that making it is not counted.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "cli/headless.h"

namespace mosaikon {
namespace {

constexpr int kRows = PictureStore::kMaxRows;
constexpr int kCols = PictureStore::kMaxCols;

// The resident set now, and at its largest so far, in bytes.
long ResidentNow() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * 4096;
}
long ResidentPeak() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024;
}

// Every cell of its own character and a colour that changes every 40 columns.
int Make(const std::string& file) {
  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app(keys, shell, StartOptions{&kStandardReading});
  app.Startup();
  PictureView& view = app.view();
  view.Reshape(kRows, kCols, PictureStore::kBlank);
  for (int r = 1; r <= kRows; ++r) {
    auto row = view.Store().Row(r);
    for (int c = 1; c <= kCols; ++c) {
      row[static_cast<size_t>(c - 1)] = ScreenCell{static_cast<uint8_t>('!' + (r + c) % 90),
                                                   static_cast<uint8_t>(1 + (r + c / 40) % 127)};
    }
  }
  view.ShowFromTop();
  const SaveResult saved = app.files().SaveNamed(file, SaveFormat::Ansi, false, false);
  return saved.written ? 0 : 1;
}

template <typename Step>
double Seconds(Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Edit(const std::string& file, const std::string& out) {
  ScriptedKeys keys;
  PlainShellRunner shell;
  Application app(keys, shell, StartOptions{&kStandardReading});
  app.Startup();
  EditLoop& loop = app.loop();
  PictureView& view = app.view();
  const long before = ResidentNow();
  long loaded = 0;
  const double load = Seconds([&] {
    app.files().LoadNamed(file, ImageAnswer::Stream);
    loaded = ResidentPeak();
    loop.Dispatch(key::Down);  // the first key after the load: undo takes its copy
  });
  const long undoCopy = ResidentPeak();
  if (view.Height() != kRows || view.Width() != kCols) {
    std::fprintf(stderr, "loaded %d x %d, not %d x %d\n", view.Width(), view.Height(), kCols,
                 kRows);
    return 1;
  }
  int keysDown = 0;
  const double down = Seconds([&] {
    while (view.Top() < view.LastTop()) {
      loop.Dispatch(key::PgDn);
      ++keysDown;
    }
  });
  int keysRight = 0;
  const double right = Seconds([&] {
    loop.Dispatch(key::End);
    while (view.Left() < view.LastLeft()) {
      loop.Dispatch(key::Right);
      ++keysRight;
    }
  });
  const long scrolled = ResidentPeak();
  const double save = Seconds([&] { app.files().SaveNamed(out, SaveFormat::Ansi, false, false); });
  const double cells = static_cast<double>(kRows) * kCols;
  const long peak = ResidentPeak();
  std::printf("picture         %d x %d, %.0f cells\n", kCols, kRows, cells);
  std::printf("load           %8.3f s\n", load);
  std::printf("down           %8.3f s, %d PgDn, %.1f us a key\n", down, keysDown,
              1e6 * down / keysDown);
  std::printf("sideways       %8.3f s, %d Right, %.1f us a key\n", right, keysRight,
              1e6 * right / keysRight);
  std::printf("save           %8.3f s\n", save);
  std::printf(
      "resident before the load %.1f MB; at most %.1f MB after the load, %.1f MB once undo"
      " has its copy, %.1f MB after the scrolls, %.1f MB after the save\n",
      before / 1e6, loaded / 1e6, undoCopy / 1e6, scrolled / 1e6, peak / 1e6);
  std::printf("undo's steps hold %zu bytes (bound %zu)\n", app.undo().StoredBytes(),
              UndoHistory::kByteLimit);
  std::printf("bytes a cell   %8.2f (the peak less the editor before the load)\n",
              static_cast<double>(peak - before) / cells);
  return 0;
}

}  // namespace
}  // namespace mosaikon

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 3) return mosaikon::Make(argv[2]);
  if (mode == "edit" && argc == 4) return mosaikon::Edit(argv[2], argv[3]);
  std::fprintf(stderr, "usage: huge_picture make FILE | edit FILE SAVED\n");
  return 2;
}
