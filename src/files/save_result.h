#pragma once
#include <string>

namespace mosaikon {

// What a save came to, all in one place: whether the file was written, and what the user
// must be told about it.
struct SaveResult {
  bool written = false;
  // Why the file was not written, or what of the old file was lost although it was.
  std::string problem;
  // Cells of the picture that will come back different when the file is loaded again
  // (ANSI and AVATAR files, which are read back to see).
  int cellsDiffering = 0;
  // For the status row (until the next key) or convert's standard error; empty when there
  // is nothing to say.
  std::string notice;
  // What the status row says after the save in the editor: that it wrote the file, its
  // form and size ("Saved pic.ans: ANSI, 12,345 bytes"), with the notice's own words after
  // it; or the notice when the file was not written.
  std::string said;
};

}  // namespace mosaikon
