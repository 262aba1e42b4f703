#include "platform/plain_shell_runner.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace mosaikon {

void RunProgramAndWait(const std::string& program) {
  if (program.empty()) return;
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  // The path search of a shell, without a shell: the name is the program, never a command line.
  if (posix_spawnp(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace mosaikon
