/*
 * Writes an unsaved picture to a file and tells the user where it went and how to load it.
 * RescuePicture returns the lines to print and the file's path, and TellRescue takes that report
 * to a file descriptor. With nothing unsaved the report is empty and nothing is printed.
 */
#include "editor/rescue.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "files/rescue_file.h"
#include "screen/visible_text.h"

namespace mosaikon {

RescueReport RescuePicture(Application& app) {
  const std::optional<Application::RescueBytes> picture = app.UnsavedPictureFile();
  if (!picture) return {};
  std::vector<std::string> dirs;
  // Named in full, so that the printed name is found from anywhere.
  if (char* cwd = ::getcwd(nullptr, 0); cwd != nullptr) {
    // The string copies the path, so the buffer getcwd allocated can be freed at once.
    dirs.emplace_back(cwd);
    std::free(cwd);
  } else {
    dirs.emplace_back(".");
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    dirs.emplace_back(home);
  }
  const RescueOutcome outcome = WriteRescueFile(picture->bytes, dirs, picture->extension);
  // The report's file stays empty on failure, which keeps TellRescue from writing a note.
  if (outcome.path.empty()) {
    return {{"mosaikon: the unsaved picture could not be kept: " + VisibleText(outcome.problem)},
            ""};
  }
  if (picture->tall) {
    return {{"mosaikon: the unsaved picture is kept in " + VisibleText(outcome.path),
             "mosaikon: it is not one screen of 80 x 24: load it with Alt-L after starting with "
             "--read=standard."},
            outcome.path};
  }
  return {{"mosaikon: the unsaved picture is kept in " + VisibleText(outcome.path),
           "mosaikon: load it with Alt-L as a binary file (answer Y)."},
          outcome.path};
}

void TellRescue(const RescueReport& report, int fd) {
  std::string text;
  for (const std::string& line : report.lines) text += line + "\n";
  std::string_view left = text;
  while (!left.empty()) {
    // One write may take only part of the text: after 60 of 100 bytes the loop goes on with the
    // other 40. An interrupted call is repeated, any other failure ends the loop.
    const ssize_t n = ::write(fd, left.data(), left.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    left.remove_prefix(static_cast<size_t>(n));
  }
  // The note gets the whole text, not just the unwritten rest.
  if (!left.empty() && !report.file.empty()) WriteRescueNote(report.file, text);
}

}  // namespace mosaikon
