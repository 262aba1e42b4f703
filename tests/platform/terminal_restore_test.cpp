// The terminal front end given back: every step that puts the terminal back runs while what
// it uses is still there. Played in a child process on a pseudo-terminal, under a terminal
// description whose strings are too long to sit inside the objects that keep them, so that
// a step reading an object already destroyed sends bytes other than the description's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/terminal.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;

// Plainly longer than any string kept within the object that holds it.
const std::string kReset = "\x1b(B\x1b[m\x1b[0m\x1b[0m\x1b[0m\x1b[0m";
const std::string kShow = "\x1b[?12l\x1b[?25h\x1b[?25h\x1b[?25h";

// A description like xterm's with those strings, compiled into dir; false without tic.
bool CompileDescription(const fs::path& dir) {
  const fs::path source = dir / "restore-test.src";
  testing_support::WriteBytes(source.string(),
                              "mosaikon-restore-test|long restore strings,\n"
                              "\tsgr0=\\E(B\\E[m\\E[0m\\E[0m\\E[0m\\E[0m,\n"
                              "\tcnorm=\\E[?12l\\E[?25h\\E[?25h\\E[?25h,\n"
                              "\tSe=\\E[2 q\\E[2 q\\E[2 q\\E[2 q, Ss=\\E[%p1%d q,\n"
                              "\tuse=xterm-256color,\n");
  const std::string command =
      "tic -x -o '" + (dir / "terminfo").string() + "' '" + source.string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(TerminalRestore, EveryStepRunsWhileWhatItUsesIsThere) {
  testing_support::ScratchDir dir;
  if (!CompileDescription(dir.Path())) GTEST_SKIP() << "needs tic";
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(master);
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::close(slave);
    ::setenv("TERMINFO", (dir.Path() / "terminfo").c_str(), 1);
    ::setenv("TERM", "mosaikon-restore-test", 1);
    try {
      TerminalFrontEnd terminal;
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  ::close(slave);
  std::string out;
  char block[4096];
  for (;;) {
    const ssize_t n = ::read(master, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EIO once the child has closed its side
    out.append(block, static_cast<size_t>(n));
  }
  ::close(master);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // The painter puts the attributes and the cursor back from its strings, whole.
  EXPECT_NE(out.find(kReset + kShow), std::string::npos) << testing::PrintToString(out);
}

}  // namespace
}  // namespace mosaikon
