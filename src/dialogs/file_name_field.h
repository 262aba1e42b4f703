#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/keyboard.h"
#include "screen/screen.h"

namespace mosaikon {

// The file-name field of the status row. It runs from its start to the end of the row and
// scrolls sideways for a longer name, up to the system's path limit. Typed code-page-437
// characters become the system's UTF-8; control characters are not taken.
class FileNameField {
 public:
  // Bytes a name may have, its terminating NUL not counted.
  static size_t MaxNameBytes();

  FileNameField(Screen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}

  // Reads a name at (row, col) in attr. The offered name is shown marked: Enter takes it,
  // Backspace goes on editing it, a typed character replaces it. Empty after ESC. A leading
  // "~/" is the home directory.
  std::string Read(int row, int col, uint16_t attr, std::string_view offered,
                   std::string_view home);

 private:
  // One cell of the field and the bytes of the name it stands for.
  struct Piece {
    uint8_t shown;
    std::string bytes;
  };
  static std::vector<Piece> PiecesOf(std::string_view name);
  void Draw(int row, int col, uint16_t attr, const std::vector<Piece>& pieces, bool marked);

  Screen& screen_;
  Keyboard& keyboard_;
};

// name with a leading "~/" put in the home directory; any other name as it is.
std::string ExpandHome(std::string name, std::string_view home);

}  // namespace mosaikon
