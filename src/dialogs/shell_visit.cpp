/*
 * Gives the screen to a command interpreter and brings the editor back when it ends. DosShell
 * parks the picture and notes the cursor before the first clearing, since both are lost by it, and
 * restores them only after the second.
 */
#include "dialogs/shell_visit.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "dialogs/banner.h"
#include "files/parked_picture.h"

namespace mosaikon {

namespace {
constexpr uint16_t kShellAttr = 7;
}  // namespace

// A variable that is set but empty counts as unset.
std::string ShellVisit::ShellProgram() {
  for (const char* variable : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "/bin/sh";
}

void ShellVisit::DosShell() {
  ParkedPicture picture(images_, kParkFile);

  const int row = screen_.CursorRow();
  const int col = screen_.CursorCol();

  cursor_.ClearScreenPlain();
  windows_.SetWindowTextAttr(kShellAttr);
  windows_.WindowPrintCentered(1, kBannerLine);
  windows_.WindowPrintCentered(2, kShellBannerLine);
  windows_.WindowPrintCentered(4, "*** Type EXIT When Finished ***");
  windows_.WindowSetCursor(6, 1);

  // The error_code form does not throw; if the directory cannot be read, it is simply not set
  // again afterwards.
  std::error_code ec;
  const std::filesystem::path directory = std::filesystem::current_path(ec);
  const bool noted = !ec;

  runner_.RunShell(ShellProgram());

  cursor_.ClearScreenPlain();
  if (noted) std::filesystem::current_path(directory, ec);

  picture.Restore();

  cursor_.SetTextCursor(row, col);
  windows_.SetWindowTextAttr(kShellAttr);
}

}  // namespace mosaikon
