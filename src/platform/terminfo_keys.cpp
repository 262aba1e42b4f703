/*
 * Collects the key strings of a terminal description as name and value pairs, from the entry
 * curses has current or from a named one made current just long enough to be read the same way.
 */
#include "platform/terminfo_keys.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

namespace mosaikon {

std::vector<TerminfoKey> CurrentTerminfoKeys() {
  std::vector<TerminfoKey> keys;
  if (cur_term == nullptr) return keys;
  for (const std::string& cap : KeyCapNames()) {
    const char* value = tigetstr(cap.c_str());
    // Absent and cancelled capabilities come back as 0 and -1.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) continue;
    keys.push_back({cap, value});
  }
  return keys;
}

std::optional<std::vector<TerminfoKey>> LoadTerminfoKeys(const std::string& term) {
  TERMINAL* const previous = cur_term;
  const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Given an error pointer, setupterm returns its failure instead of printing a message and
  // exiting.
  int error = 0;
  // setupterm makes the entry current; it is read, then dropped.
  const int status = setupterm(term.c_str(), fd, &error);
  if (fd >= 0) close(fd);
  if (status != OK) {
    set_curterm(previous);
    return std::nullopt;
  }
  std::vector<TerminfoKey> keys = CurrentTerminfoKeys();
  // The old entry must be current again before the loaded one is freed.
  TERMINAL* const loaded = set_curterm(previous);
  del_curterm(loaded);
  return keys;
}

}  // namespace mosaikon
