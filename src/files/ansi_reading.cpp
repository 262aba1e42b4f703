/*
 * Limits AVATAR codes, for readings that ask for it, to file names ending in .avt in either letter
 * case.
 */
#include "files/ansi_reading.h"

#include <cctype>

namespace mosaikon {

bool ReadsAvatarCodes(const AnsiReading& reading, std::string_view fileName) {
  if (!reading.avatarOnlyInAvt) return true;
  constexpr std::string_view kAvt = ".avt";
  // With a shorter name the subtraction below would wrap around and substr would throw.
  if (fileName.size() < kAvt.size()) return false;
  const std::string_view end = fileName.substr(fileName.size() - kAvt.size());
  for (size_t i = 0; i < kAvt.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(end[i])) != kAvt[i]) return false;
  }
  return true;
}

}  // namespace mosaikon
