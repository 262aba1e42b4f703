#pragma once
#include <string>

namespace mosaikon {

// A file opened for reading, or why it was not.
struct OpenedFile {
  int fd = -1;  // the caller's to close; -1 when not opened
  long long length = 0;
  std::string problem;  // why not, in words for the user
};

// Opens name for reading only when it is a plain file. What the name is is looked at
// before it is opened (opening a device may act on it, opening a FIFO waits for a writer),
// and again on the descriptor, which is opened without waiting, in case the name was
// changed in between: a FIFO, socket or device is refused before a byte is read.
OpenedFile OpenPlainFile(const std::string& name);

}  // namespace mosaikon
