#pragma once
#include <string>

#include "dialogs/shell_runner.h"

namespace mosaikon {

// Starts program as a child process and waits for it; what both runners share.
void RunProgramAndWait(const std::string& program);

// The runner for tests and for any caller without a terminal to hand over.
class PlainShellRunner : public ShellRunner {
 public:
  void RunShell(const std::string& program) override { RunProgramAndWait(program); }
};

}  // namespace mosaikon
