#include "files/screen_files.h"

#include <optional>

#include "files/byte_stream.h"
#include "files/parked_picture.h"

namespace mosaikon {

namespace {
constexpr int kMenuAnswerCol = 62;
constexpr const char kSaveMenu[] =
    "SAVE AS: [A]nsi, A[v]atar, A[s]cii, [B]inary, C[o]m, [C] Array ";
}  // namespace

int ScreenFiles::LoadScreenFile(bool view) {
  std::optional<ParkedPicture> kept;
  if (view) kept.emplace(images_, kViewFile);
  const std::string name = prompts_.AskFileName();
  FileByteStream stream;
  if (name.empty() || !stream.Open(name)) return 0;

  cursor_.ClearScreenPlain();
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

  if (kept) {
    ViewPause();
    kept->Restore();
  }
  return 1;
}

void ScreenFiles::ViewPause() {
  screen_.SetCursorShape(kHiddenCursor);
  windows_.CurrentWindow().textAttr = kPromptAttr;
  screen_.FillRect(kPromptRow, 1, 1, kScreenCols, kPromptAttr, ' ');
  screen_.PutTextCentered(kPromptRow, 1, kScreenCols, kPromptAttr,
                          "Viewing Screen: Press any key to continue.");
  prompts_.ReadKeyChar();
}

bool ScreenFiles::AskClearCode() {
  return prompts_.AskYesNo("Do you want save a 'CLEAR SCREEN' code in this file (Y/n):  ", 62,
                           AnswerRule::YesOrEnter) == 1;
}

bool ScreenFiles::AskSaveColors() {
  return prompts_.AskYesNo("You you wish to save the color attributes (Y/n):  ", 51,
                           AnswerRule::YesOrEnter) == 1;
}

int ScreenFiles::WriteArrayFile(const std::string& name) {
  return writers_.WriteArrayFile(name, AskSaveColors());
}

int ScreenFiles::SaveScreenFile() {
  const std::string name = prompts_.AskFileName();
  if (name.empty()) return 0;

  prompts_.StatusPrompt(kSaveMenu);
  screen_.SetCursorShape(kHiddenCursor);
  screen_.SetCursor(kPromptRow, kMenuAnswerCol);
  uint8_t choice = prompts_.ReadKeyChar();
  if (choice >= 'a' && choice <= 'z') choice = static_cast<uint8_t>(choice - 'a' + 'A');
  const SaveOutcome* outcome = &writers_.LastSave();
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
      outcome = &images_.LastSave();
      break;
    case 'O':
      writers_.WriteComFile(name);
      break;
    case 'C':
      WriteArrayFile(name);
      break;
    default:
      outcome = nullptr;  // nothing is written
      break;
  }
  screen_.SetCursorShape(0);
  if (outcome != nullptr && !outcome->problem.empty()) ReportSave(name, *outcome);
  return 0;
}

void ScreenFiles::ReportSave(const std::string& name, const SaveOutcome& outcome) {
  // Whoever leaves now must not believe the picture is safe when it is not.
  std::string text = outcome.written ? "Saved " + name + ", but " + outcome.problem
                                     : "NOT SAVED: " + name + ": " + outcome.problem;
  text += " - press a key";
  if (text.size() > kScreenCols - 2) text = "..." + text.substr(text.size() - (kScreenCols - 5));
  prompts_.StatusPrompt(text);
  screen_.SetCursorShape(kHiddenCursor);
  prompts_.ReadKeyChar();
  screen_.SetCursorShape(0);
}

}  // namespace mosaikon
