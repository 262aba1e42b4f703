#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace mosaikon {

// Ends the program: thrown where the program decides to stop, caught in main, which gives
// the terminal back and then prints the last lines the screen showed, so they stay seen.
struct ProgramExit : std::runtime_error {
  ProgramExit(int exitStatus, std::vector<std::string> finalLines)
      : std::runtime_error("program exit"), status(exitStatus), lines(std::move(finalLines)) {}
  int status;
  std::vector<std::string> lines;
};

}  // namespace mosaikon
