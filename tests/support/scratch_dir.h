/*
 * Gives a test a temporary directory as its current directory for as long as the object lives, and
 * reads and writes whole files in binary. Relative names resolve against the current directory of
 * the process, so files named that way land in the scratch directory while it is in force.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace mosaikon::testing_support {

// Files are named relative to the current directory: each test gets an empty one of its own
// (tests run in parallel).
class ScratchDir {
 public:
  ScratchDir() : old_(std::filesystem::current_path()) {
    // mkdtemp replaces the X characters in place, so it needs a writable string.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "mosaikon-files-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    std::filesystem::current_path(dir_);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    // The error_code overloads report failures without throwing from the destructor.
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    // A test may have taken away its own rights to the directory; without them its entries could
    // not be removed.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& Path() const { return dir_; }
  // The names in the directory.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path old_;
  std::filesystem::path dir_;
};

inline std::string ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mosaikon::testing_support
