/*
 * Looks up terminfo strings through curses, strips their padding marks and sends bytes to standard
 * output with write(2), going on after partial writes and interruptions until all are out or a
 * write fails.
 */
#include "platform/terminal_output.h"

#include <unistd.h>

#include <cerrno>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

namespace mosaikon {

std::optional<std::string> Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::nullopt;
  return std::string(value);
}

std::string WithoutPadding(std::string s) {
  for (size_t at = s.find("$<"); at != std::string::npos; at = s.find("$<", at)) {
    const size_t end = s.find('>', at);
    if (end == std::string::npos) break;
    // The search goes on from the same place, so a mark right behind is found too: "a$<5>$<2>b"
    // becomes "ab".
    s.erase(at, end - at + 1);
  }
  return s;
}

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; nothing left to tell it
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace mosaikon
