#include "dialogs/clear_and_delete.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "files/control_codes.h"
#include "screen/cp437.h"

namespace mosaikon {

namespace {
constexpr std::string_view kClearQuestion =
    "Are you sure you want to clear the screen (ALL DATA WILL BE LOST):  ";
constexpr int kClearAnswerCol = 69;  // the last of the two closing blanks
constexpr int kTextCol = 2;
// The question around the name, and the answer's cell behind it.
constexpr std::string_view kQuestionFrame = "Delete File: () (y/N): _";

// Removes a file, never a directory (an empty one would go too), and never throws.
bool DeleteFile(const std::string& name) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(name, ec);
  if (ec || status.type() == std::filesystem::file_type::directory) return false;
  return std::filesystem::remove(name, ec) && !ec;
}
}  // namespace

bool ClearAndDelete::ClearScreenQuestion() {
  return prompts_.AskYesNo(kClearQuestion, kClearAnswerCol, AnswerRule::YesKeyOnly);
}

std::optional<ClearScope> ClearAndDelete::ClearScopeQuestion() {
  constexpr std::string_view kScopeQuestion =
      "Clear the [S]creen or the whole [P]icture? [ESC] keeps both: ";
  prompts_.StatusPrompt(kScopeQuestion);
  screen_.SetCursor(kPromptRow, kTextCol + static_cast<int>(kScopeQuestion.size()));
  for (;;) {
    switch (prompts_.ReadKeyChar()) {
      case 's':
      case 'S':
        return ClearScope::Screen;
      case 'p':
      case 'P':
        return ClearScope::Picture;
      case kEscape:
        return std::nullopt;
      default:
        break;
    }
  }
}

bool ClearAndDelete::DeleteFileDialog() {
  const std::string name = prompts_.AskFileName({});
  if (name.empty()) return false;

  screen_.FillRect(kPromptRow, 1, 1, screen_.Target().cols, kPromptAttr, ' ');
  // File names are case-sensitive here: the name is deleted as typed. It is shown in the
  // screen's characters, and a name too long for the row by its end.
  std::string shown = Cp437FromUtf8(name);
  const size_t room = static_cast<size_t>(screen_.Target().cols) - kTextCol - kQuestionFrame.size();
  if (shown.size() > room) shown = "\xAE" + shown.substr(shown.size() - (room - 1));
  const std::string question = "Delete File: (" + shown + ") (y/N): ";
  const int answerCol = kTextCol + static_cast<int>(question.size());
  return prompts_.AskYesNo(question, answerCol, AnswerRule::YesKeyOnly) && DeleteFile(name);
}

}  // namespace mosaikon
