#pragma once
#include <optional>

#include "files/prompter.h"
#include "screen/screen.h"

namespace mosaikon {

// What Alt-C clears of a picture taller than the screen.
enum class ClearScope { Screen, Picture };

// The two status-row dialogs that can throw work away: clearing the picture and deleting a
// file on disk.
class ClearAndDelete {
 public:
  ClearAndDelete(Screen& screen, Prompter& prompts) : screen_(screen), prompts_(prompts) {}

  // True when the user answered Y or y; the caller does the clearing.
  bool ClearScreenQuestion();
  // For a picture taller than the screen, after that: the rows shown or every row;
  // nothing after Esc.
  std::optional<ClearScope> ClearScopeQuestion();
  // Asks for a name and a confirmation; true when a file was deleted.
  bool DeleteFileDialog();

 private:
  Screen& screen_;
  Prompter& prompts_;
};

}  // namespace mosaikon
