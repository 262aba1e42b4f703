#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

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
    ::unlink(kName);
    ::rmdir(dir_.c_str());
  }
  static constexpr const char* kName = "in";
  const char* Name() const { return kName; }
  void Write(const uint8_t* data, size_t size) const {
    const int fd = ::open(kName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    while (size > 0) {
      const ssize_t n = ::write(fd, data, size);
      if (n <= 0) std::abort();
      data += n;
      size -= static_cast<size_t>(n);
    }
    ::close(fd);
  }

 private:
  std::string dir_;
};

}  // namespace mosaikon::fuzz
