#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/folder_listing.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The window the file-name field opens on the names of a folder: each with its size and the
// title of its record, the art files before the rest. Arrows, PgUp/PgDn, Home and End move
// the bar, typing narrows the list to the names that hold what is typed, Enter takes a name
// or goes into a folder, Backspace goes to the folder above, Esc leaves.
class FileListWindow {
 public:
  // Rows of names the window shows at a time.
  static constexpr int kListRows = 17;

  FileListWindow(Screen& screen, WindowLibrary& windows, Keyboard& keyboard)
      : screen_(screen), windows_(windows), keyboard_(keyboard) {}

  // Lists the folder text names (text itself when it is one, else the folder its last name
  // is in; the working directory for a bare name), with that name under the bar. Gives the
  // name taken, written from the folder as text wrote it, or nothing after Esc. A leading
  // "~/" is home.
  std::optional<std::string> Choose(std::string_view text, std::string_view home);

 private:
  void Enter(std::string folder, std::string_view marked);
  void Narrow(std::string_view marked);
  // The folder as the system takes it.
  std::string OnDisk() const;
  const std::string& TitleOf(size_t entry);
  void Draw();
  void DrawEntry(int row, size_t entry, bool current);

  Screen& screen_;
  WindowLibrary& windows_;
  Keyboard& keyboard_;

  std::string home_;
  std::string folder_;  // as the field writes it: empty or ending in '/'
  FolderListing listing_;
  std::vector<std::optional<std::string>> titles_;  // by entry, read once shown
  std::string typed_;                               // UTF-8
  std::vector<size_t> shown_;                       // the entries that hold typed_
  size_t current_ = 0;                              // in shown_
  size_t top_ = 0;                                  // in shown_
};

}  // namespace mosaikon
