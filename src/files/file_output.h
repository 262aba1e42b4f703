#pragma once
#include <string>
#include <string_view>

namespace mosaikon {

// What putting a file in place came to.
struct SaveOutcome {
  bool written = false;
  // Why the file was not written (the system's reason), or what of the old file could not
  // be kept although it was.
  std::string problem;
};

// Puts bytes in place of the file name in one step: they are written to a new file beside
// it and renamed over it only when all of them are on disk, so a failed save never leaves
// a half-written file where a good one was. An existing file that may not be written is
// left alone; one that is there keeps its owner, group and mode where the system allows,
// and one with more than one name is rewritten in place (once the space for the new
// contents is reserved) so that all its names keep seeing it.
SaveOutcome SaveFile(const std::string& name, std::string_view bytes);

// The same, saying only whether the file now holds exactly bytes.
inline bool ReplaceFile(const std::string& name, std::string_view bytes) {
  return SaveFile(name, bytes).written;
}

// The text-mode form of text: every line feed written as CR LF.
std::string TextMode(std::string_view text);

}  // namespace mosaikon
