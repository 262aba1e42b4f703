#include "editor/rescue.h"

#include <unistd.h>

#include <cstdlib>

#include "files/rescue_file.h"

namespace mosaikon {

std::vector<std::string> RescuePicture(Application& app) {
  const std::optional<ScreenImage> picture = app.UnsavedPicture();
  if (!picture) return {};
  std::vector<std::string> dirs;
  // Named in full, so that the printed name is found from anywhere.
  if (char* cwd = ::getcwd(nullptr, 0); cwd != nullptr) {
    dirs.emplace_back(cwd);
    std::free(cwd);
  } else {
    dirs.emplace_back(".");
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    dirs.emplace_back(home);
  }
  const RescueOutcome outcome = WriteRescueFile(*picture, dirs);
  if (outcome.path.empty()) {
    return {"mosaikon: the unsaved picture could not be kept: " + outcome.problem};
  }
  return {"mosaikon: the unsaved picture is kept in " + outcome.path,
          "mosaikon: load it with Alt-L as a binary file (answer Y)."};
}

}  // namespace mosaikon
