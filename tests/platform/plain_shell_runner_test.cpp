#include "platform/plain_shell_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <string>

#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;

// The program ignores SIGXFSZ for its saves; a shell started from it must not, or a
// program run there under a file-size limit would go on writing where it should stop.
TEST(PlainShellRunner, TheProgramStartedDoesNotIgnoreTheFileSizeSignal) {
  ScratchDir dir;
  const std::string script = (dir.Path() / "look").string();
  {
    std::ofstream out(script);
    out << "#!/bin/sh\ngrep '^SigIgn:' /proc/$$/status >'" << (dir.Path() / "ignored").string()
        << "'\n";
  }
  ::chmod(script.c_str(), 0755);
  void (*old)(int) = std::signal(SIGXFSZ, SIG_IGN);
  RunProgramAndWait(script);
  std::signal(SIGXFSZ, old);
  const std::string line = ReadBytes("ignored");
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(mask & (1ull << (SIGXFSZ - 1)), 0u) << line;
}

}  // namespace
}  // namespace mosaikon
