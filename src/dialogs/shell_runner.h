#pragma once
#include <string>

namespace mosaikon {

// Runs the command interpreter for the shell command and waits until it ends. The terminal
// front end hands the terminal over for the duration; tests run it without one.
class ShellRunner {
 public:
  virtual ~ShellRunner() = default;
  // Runs program itself (no second shell parses it), with the working directory and
  // environment of this process. A program that cannot be started returns at once.
  virtual void RunShell(const std::string& program) = 0;
};

}  // namespace mosaikon
