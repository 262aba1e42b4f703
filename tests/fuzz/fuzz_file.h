#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mosaikon::fuzz {

// The file each input is written to, for code that reads files by name: a short name in a
// private directory, which becomes the working directory (the prompt takes short names).
class FuzzFile {
 public:
  FuzzFile() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/mosaikon-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
    dir_ = pattern;
  }
  ~FuzzFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static constexpr const char* kName = "in";
  const char* Name() const { return kName; }
  void Write(const uint8_t* data, size_t size, const char* name = kName) const {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    while (size > 0) {
      const ssize_t n = ::write(fd, data, size);
      if (n <= 0) std::abort();
      data += n;
      size -= static_cast<size_t>(n);
    }
    ::close(fd);
  }
  // Takes away every file but those kept, so that what one input saves cannot pile up.
  void Clear(std::initializer_list<std::string_view> keep) const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
      const std::string name = entry.path().filename().string();
      if (std::find(keep.begin(), keep.end(), name) == keep.end()) {
        std::filesystem::remove_all(entry.path(), ec);
      }
    }
  }

 private:
  std::string dir_;
};

}  // namespace mosaikon::fuzz
