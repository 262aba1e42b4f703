#pragma once
#include "files/prompter.h"
#include "screen/screen.h"

namespace mosaikon {

// The two status-row dialogs that can throw work away: clearing the picture and deleting a
// file on disk.
class ClearAndDelete {
 public:
  ClearAndDelete(Screen& screen, Prompter& prompts) : screen_(screen), prompts_(prompts) {}

  // 1 when the user answered Y or y; the caller does the clearing.
  int ClearScreenQuestion();
  // Asks for a name and a confirmation; 1 when a file was deleted.
  int DeleteFileDialog();

 private:
  Screen& screen_;
  Prompter& prompts_;
};

}  // namespace mosaikon
