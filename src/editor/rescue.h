#pragma once
#include <string>
#include <vector>

#include "editor/application.h"

namespace mosaikon {

// What became of the unsaved picture when the program had to end.
struct RescueReport {
  std::vector<std::string> lines;  // to print once the terminal is given back
  std::string file;                // the rescue file, empty when none was written
};

// For a program that must end without asking (a signal, the terminal gone): a picture
// with unsaved changes goes to a new file in the working directory, or the home directory
// when that will not take it. No lines when there was nothing to keep.
RescueReport RescuePicture(Application& app);

// Prints the report's lines on fd (the standard error). Where that fails, as it does when
// it was the terminal that went away, they go to a note beside the rescue file instead,
// so that its name can still be found.
void TellRescue(const RescueReport& report, int fd);

}  // namespace mosaikon
