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
};

}  // namespace mosaikon
