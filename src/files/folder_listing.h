#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mosaikon {

// One name of a folder as the file list shows it.
struct FolderEntry {
  enum class Kind { Above, Folder, File, Other };  // Other: a device, a pipe, a broken link
  std::string name;                                // the bytes on disk
  Kind kind = Kind::File;
  uint64_t size = 0;  // bytes of a file
};

struct FolderListing {
  std::vector<FolderEntry> entries;  // in ListedBefore order
  std::string problem;               // why the folder could not be read; empty when it was
};

// The names of a folder ("" is the working directory) with ".." first where the folder has
// one above it; an unreadable folder keeps its "..", and the reason.
FolderListing ListFolder(const std::string& folder);

// The extensions pictures and their notes are kept under, in any case.
bool IsArtName(std::string_view name);

// "..", then folders, then art files, then the rest; in each, names without regard to the
// case of ASCII letters and with runs of digits by their value (2 before 10).
bool ListedBefore(const FolderEntry& a, const FolderEntry& b);

// Whether typed (UTF-8) is part of name, ASCII letters in either case. Names starting with a
// dot are hidden until what is typed starts with one.
bool NameHolds(std::string_view name, std::string_view typed);

// The title of the record at the end of a plain file; empty where there is none.
std::string SauceTitleOf(const std::string& file);

// The folder above a folder named as the file list names them: empty, or ending in '/'.
// Goes up by name ("a/b/" to "a/", "" to "../", "/" stays).
std::string FolderAbove(std::string_view folder);

}  // namespace mosaikon
