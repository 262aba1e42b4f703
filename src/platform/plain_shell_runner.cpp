#include "platform/plain_shell_runner.h"

#include <signal.h>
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
  // The program ignores SIGXFSZ for its own saves; what it starts gets the usual default.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // The path search of a shell, without a shell: the name is the program, never a command line.
  const int spawned = posix_spawnp(&pid, path.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace mosaikon
