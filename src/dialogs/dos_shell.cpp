#include "dialogs/dos_shell.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "dialogs/banner.h"

namespace mosaikon {

namespace {
constexpr uint16_t kShellAttr = 7;

// Deletes the parked picture; a directory of that name is not ours to remove.
void RemoveParkFile(const char* name) {
  std::error_code ec;
  if (std::filesystem::symlink_status(name, ec).type() == std::filesystem::file_type::directory) {
    return;
  }
  std::filesystem::remove(name, ec);
}
}  // namespace

std::string ShellVisit::ShellProgram() {
  for (const char* variable : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "/bin/sh";
}

void ShellVisit::DosShell() {
  // The file may fail to be written or read back (full disk, read-only directory, a
  // directory of that name): this copy makes sure the picture survives all the same.
  ScreenImage picture;
  images_.BuildScreenImage(picture);
  const bool parked = images_.WriteScreenImage(kParkFile) == 1;

  const int row = screen_.CursorRow();
  const int col = screen_.CursorCol();

  text_.ClearScreenPlain();
  windows_.CurrentWindow().textAttr = kShellAttr;
  windows_.WindowPrintCentered(1, kBannerLine);
  windows_.WindowPrintCentered(2, kShellBannerLine);
  windows_.WindowPrintCentered(4, "*** Type EXIT When Finished ***");
  windows_.WindowSetCursor(6, 1);

  std::error_code ec;
  const std::filesystem::path directory = std::filesystem::current_path(ec);
  const bool noted = !ec;

  runner_.RunShell(ShellProgram());

  text_.ClearScreenPlain();
  if (noted) std::filesystem::current_path(directory, ec);

  // The copy first: a file cut short in the meantime then only brings back what it holds.
  images_.ShowScreenImage(picture);
  if (parked) images_.ReadScreenImage(kParkFile);
  RemoveParkFile(kParkFile);

  text_.SetTextCursor(row, col);
  windows_.CurrentWindow().textAttr = kShellAttr;
}

}  // namespace mosaikon
