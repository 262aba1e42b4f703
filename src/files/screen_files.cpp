#include "files/screen_files.h"

#include <cstdio>
#include <memory>

#include "files/byte_stream.h"

namespace mosaikon {

namespace {

constexpr int kPromptRow = 25;
constexpr uint16_t kPromptAttr = 0x1F;
constexpr int kNameLength = 12;
constexpr const char kSaveMenu[] =
    "SAVE AS: [A]nsi, A[v]atar, A[s]cii, [B]inary, C[o]m, [C] Array ";

}  // namespace

std::string ScreenFiles::AskFileName() {
  prompts_.StatusPrompt("Filename: ");
  screen_.SetCursor(kPromptRow, 12);
  std::string name;
  prompts_.LineInput(name, kNameLength, ' ');
  return name;
}

int ScreenFiles::LoadScreenFile(int view) {
  // A view keeps the picture in memory as well as in the view file, so that it comes back
  // even when the file cannot be written or read again.
  std::unique_ptr<ScreenImage> kept;
  bool parked = false;
  if (view == 1) {
    kept = std::make_unique<ScreenImage>();
    images_.BuildScreenImage(*kept);
    parked = images_.WriteScreenImage(kViewFile) == 1;
  }
  try {
    const std::string name = AskFileName();
    if (name.empty()) return 0;
    FileByteStream stream;
    if (!stream.Open(name)) return 0;

    text_.ClearScreenPlain();
    const bool image =
        stream.Length() == static_cast<long long>(kScreenImageBytes) &&
        prompts_.AskYesNo("Is this a Binary File? ", 25, AnswerRule::YesKeyOnly) == 1;
    if (image) {
      stream.Close();
      images_.ReadScreenImage(name);
    } else {
      screen_.SetCursor(1, 1);
      terminal_.row = 1;
      terminal_.col = 1;
      avatar_.DrawStream(stream);
      stream.Close();
    }

    if (view == 1) {
      ViewPause();
      if (!parked || images_.ReadScreenImage(kViewFile) != 1) images_.ShowScreenImage(*kept);
      if (parked) std::remove(kViewFile);
    }
    return 1;
  } catch (...) {
    // The input went away mid-view: the picture still goes back, and the file goes.
    if (view == 1) {
      images_.ShowScreenImage(*kept);
      if (parked) std::remove(kViewFile);
    }
    throw;
  }
}

void ScreenFiles::ViewPause() {
  screen_.SetCursorShape(kHiddenCursor);
  windows_.CurrentWindow().textAttr = kPromptAttr;
  screen_.FillRect(kPromptRow, 1, 1, 80, kPromptAttr, ' ');
  screen_.PutTextCentered(kPromptRow, 1, 80, kPromptAttr,
                          "Viewing Screen: Press any key to continue.");
  prompts_.ReadKeyChar();
}

int ScreenFiles::AskClearCode() {
  return prompts_.AskYesNo("Do you want save a 'CLEAR SCREEN' code in this file (Y/n):  ", 62,
                           AnswerRule::YesOrEnter);
}

int ScreenFiles::AskSaveColors() {
  return prompts_.AskYesNo("You you wish to save the color attributes (Y/n):  ", 51,
                           AnswerRule::YesOrEnter);
}

int ScreenFiles::WriteArrayFile(const std::string& name) {
  const int colors = AskSaveColors();
  return writers_.WriteArrayFile(name, colors);
}

int ScreenFiles::SaveScreenFile() {
  const std::string name = AskFileName();
  if (name.empty()) return 0;

  prompts_.StatusPrompt(kSaveMenu);
  screen_.SetCursorShape(kHiddenCursor);
  screen_.SetCursor(kPromptRow, 62);
  uint8_t choice = prompts_.ReadKeyChar();
  if (choice >= 'a' && choice <= 'z') choice = static_cast<uint8_t>(choice - 'a' + 'A');
  switch (choice) {
    case 'A':
      writers_.WriteAnsiFile(name, AskClearCode());
      break;
    case 'V':
      writers_.WriteAvatarFile(name, AskClearCode());
      break;
    case 'S':
      writers_.WriteAsciiFile(name);
      break;
    case 'B':
      images_.WriteScreenImage(name);
      break;
    case 'O':
      writers_.WriteComFile(name);
      break;
    case 'C':
      WriteArrayFile(name);
      break;
    default:
      break;  // nothing is written
  }
  screen_.SetCursorShape(0);
  return 0;
}

}  // namespace mosaikon
