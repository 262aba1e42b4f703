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

// Starts program as a child process and waits for it; what both runners share.
void RunProgramAndWait(const std::string& program);

// The runner for tests and for any caller without a terminal to hand over.
class PlainShellRunner : public ShellRunner {
 public:
  void RunShell(const std::string& program) override { RunProgramAndWait(program); }
};

}  // namespace mosaikon
