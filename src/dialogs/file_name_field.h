#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/file_list_window.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "windows/window_library.h"

namespace mosaikon {

// The file-name field of the status row. It runs from its start to the end of the row and
// scrolls sideways for a longer name, up to the system's path limit. Typed code-page-437
// characters become the system's UTF-8; control characters are not taken.
class FileNameField {
 public:
  // Bytes a name may have, its terminating NUL not counted.
  static size_t MaxNameBytes();

  FileNameField(Screen& screen, Keyboard& keyboard, WindowLibrary& windows)
      : screen_(screen), keyboard_(keyboard), list_(screen, windows, keyboard) {}

  // Reads a name at (row, col) in attr. The offered name is shown marked: Enter takes it,
  // Backspace goes on editing it, a typed character replaces it. Empty after ESC. A leading
  // "~/" is the home directory. Tab or Down opens the list of the folder the name is in; a
  // name taken there stands in the field as if typed.
  std::string Read(int row, int col, uint16_t attr, std::string_view offered,
                   std::string_view home);

  // One cell of the field and the bytes of the name it stands for.
  struct Piece {
    uint8_t shown;
    std::string bytes;
  };
  static std::vector<Piece> PiecesOf(std::string_view name);

 private:
  void Draw(int row, int col, uint16_t attr, const std::vector<Piece>& pieces, bool marked);

  Screen& screen_;
  Keyboard& keyboard_;
  FileListWindow list_;
};

// A name's bytes as the field and the file list show them: each character in code page 437,
// '?' for one it lacks, a control character or a byte that is no UTF-8.
std::string NameAsShown(std::string_view name);

// name with a leading "~/" put in the home directory; any other name as it is.
std::string ExpandHome(std::string name, std::string_view home);

}  // namespace mosaikon
