/*
 * Reads a folder into a sorted list, matches names against typed text, works out the parent folder
 * and fetches a picture's title from its file. ListFolder gathers the entries in whatever order
 * the system gives them, then sorts them with ListedBefore, which ranks by Group first and by
 * CompareNames within a rank. Nothing is kept between calls. FolderAbove works on the text alone,
 * and its empty result can go straight back to ListFolder, which reads it as the working
 * directory.
 */
#include "files/folder_listing.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "files/sauce.h"

namespace mosaikon {

namespace fs = std::filesystem;

namespace {
constexpr std::array<std::string_view, 8> kArtExtensions = {".ans", ".asc", ".avt", ".bin",
                                                            ".xb",  ".diz", ".nfo", ".txt"};

// Bytes outside A-Z pass unchanged, so UTF-8 sequences stay intact and the locale has no say.
char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int Group(const FolderEntry& e) {
  switch (e.kind) {
    case FolderEntry::Kind::Above:
      return 0;
    case FolderEntry::Kind::Folder:
      return 1;
    default:
      return IsArtName(e.name) ? 2 : 3;
  }
}

// Names compared as ListedBefore says: <0, 0 or >0.
int CompareNames(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      size_t ie = i, je = j;
      while (ie < a.size() && IsDigit(a[ie])) ++ie;
      while (je < b.size() && IsDigit(b[je])) ++je;
      std::string_view da = a.substr(i, ie - i), db = b.substr(j, je - j);
      // A run of zeros alone becomes empty, so "0" and "00" tie here and the rest of the name
      // decides.
      da.remove_prefix(std::min(da.find_first_not_of('0'), da.size()));
      db.remove_prefix(std::min(db.find_first_not_of('0'), db.size()));
      // Without leading zeros the longer run is the larger number: "pic010" against "pic9"
      // compares "10" with "9" and comes later. Nothing is converted to an integer, so long runs
      // cannot overflow.
      if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
      if (const int c = da.compare(db); c != 0) return c;
      i = ie;
      j = je;
      continue;
    }
    // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
    const auto ca = static_cast<unsigned char>(Folded(a[i]));
    const auto cb = static_cast<unsigned char>(Folded(b[j]));
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return a.compare(b);  // the same but for case or leading zeros: by their bytes
}
}  // namespace

bool IsArtName(std::string_view name) {
  return std::any_of(kArtExtensions.begin(), kArtExtensions.end(), [&](std::string_view ext) {
    // Something must stand before the extension: a file named just ".ans" is not art.
    if (name.size() <= ext.size()) return false;
    const std::string_view end = name.substr(name.size() - ext.size());
    return std::equal(end.begin(), end.end(), ext.begin(),
                      [](char x, char y) { return Folded(x) == y; });
  });
}

bool ListedBefore(const FolderEntry& a, const FolderEntry& b) {
  if (Group(a) != Group(b)) return Group(a) < Group(b);
  return CompareNames(a.name, b.name) < 0;
}

bool NameHolds(std::string_view name, std::string_view typed) {
  if (name.starts_with('.') && name != ".." && !typed.starts_with('.')) return false;
  // Needed for an empty name, where the search would return its end and count as no match.
  if (typed.empty()) return true;
  return std::search(name.begin(), name.end(), typed.begin(), typed.end(),
                     [](char x, char y) { return Folded(x) == Folded(y); }) != name.end();
}

FolderListing ListFolder(const std::string& folder) {
  FolderListing listing;
  const fs::path path = folder.empty() ? fs::path(".") : fs::path(folder);
  const bool root = fs::absolute(path).lexically_normal() == "/";
  if (!root) listing.entries.push_back({"..", FolderEntry::Kind::Above, 0});
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  if (ec) {
    listing.problem = ec.message();
    return listing;
  }
  // A failed increment sets ec and ends the loop, so the names read so far are still sorted and
  // returned along with the problem.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    FolderEntry e;
    e.name = it->path().filename().string();
    std::error_code statEc;
    const fs::file_status status = it->status(statEc);  // a link as what it leads to
    if (fs::is_directory(status)) {
      e.kind = FolderEntry::Kind::Folder;
    } else if (fs::is_regular_file(status)) {
      e.kind = FolderEntry::Kind::File;
      e.size = it->file_size(statEc);
      // On failure file_size returns the largest value of its type, not zero.
      if (statEc) e.size = 0;
    } else {
      e.kind = FolderEntry::Kind::Other;
    }
    listing.entries.push_back(std::move(e));
  }
  if (ec) listing.problem = ec.message();
  std::sort(listing.entries.begin(), listing.entries.end(), ListedBefore);
  return listing;
}

std::string SauceTitleOf(const std::string& file) {
  std::error_code ec;
  const fs::path path(file);
  if (!fs::is_regular_file(path, ec)) return {};
  const uint64_t size = fs::file_size(path, ec);
  if (ec) return {};
  const SauceSplit split = ReadSauce(file, size);
  if (!split.record) return {};
  return split.record->title;
}

std::string FolderAbove(std::string_view folder) {
  const bool absolute = folder.starts_with('/');
  std::vector<std::string_view> parts;
  for (size_t at = 0; at < folder.size();) {
    size_t end = folder.find('/', at);
    if (end == std::string_view::npos) end = folder.size();
    const std::string_view part = folder.substr(at, end - at);
    at = end + 1;
    if (part.empty() || part == ".") continue;
    // A ".." cancels the name before it, but not another "..": "a/../../b" reduces to "../b",
    // whose parent is "../".
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (part != ".." || !absolute) {
      parts.push_back(part);
    }
  }
  if (!parts.empty() && parts.back() != "..") {
    parts.pop_back();
  } else if (!absolute) {
    parts.push_back("..");
  }
  std::string above = absolute ? "/" : "";
  for (std::string_view part : parts) {
    above += part;
    above += '/';
  }
  return above;
}

}  // namespace mosaikon
