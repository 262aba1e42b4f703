#include "editor/rescue.h"

#include <unistd.h>

#include <cstdlib>

#include "files/rescue_file.h"
#include "screen/visible_text.h"

namespace mosaikon {

std::vector<std::string> RescuePicture(Application& app) {
  const std::optional<Application::RescueBytes> picture = app.UnsavedPictureFile();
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
  const RescueOutcome outcome = WriteRescueFile(picture->bytes, dirs);
  if (outcome.path.empty()) {
    return {"mosaikon: the unsaved picture could not be kept: " + VisibleText(outcome.problem)};
  }
  if (picture->tall) {
    return {"mosaikon: the unsaved picture is kept in " + VisibleText(outcome.path),
            "mosaikon: it is taller than the screen: load it with Alt-L after starting with "
            "--read=standard."};
  }
  return {"mosaikon: the unsaved picture is kept in " + VisibleText(outcome.path),
          "mosaikon: load it with Alt-L as a binary file (answer Y)."};
}

}  // namespace mosaikon
