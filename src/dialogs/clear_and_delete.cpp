#include "dialogs/clear_and_delete.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace mosaikon {

namespace {
constexpr std::string_view kClearQuestion =
    "Are you sure you want to clear the screen (ALL DATA WILL BE LOST):  ";
constexpr int kClearAnswerCol = 69;  // the last of the two closing blanks
constexpr int kTextCol = 2;

// Removes a file, never a directory (an empty one would go too), and never throws.
bool DeleteFile(const std::string& name) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(name, ec);
  if (ec || status.type() == std::filesystem::file_type::directory) return false;
  return std::filesystem::remove(name, ec) && !ec;
}
}  // namespace

int ClearAndDelete::ClearScreenQuestion() {
  return prompts_.AskYesNo(kClearQuestion, kClearAnswerCol, AnswerRule::YesKeyOnly);
}

int ClearAndDelete::DeleteFileDialog() {
  const std::string name = prompts_.AskFileName();
  if (name.empty()) return 0;

  screen_.FillRect(kPromptRow, 1, 1, screen_.Target().cols, kPromptAttr, ' ');
  // File names are case-sensitive here: the name is shown and deleted as typed.
  const std::string question = "Delete File: (" + name + ") (y/N): ";
  const int answerCol = kTextCol + static_cast<int>(question.size());
  if (prompts_.AskYesNo(question, answerCol, AnswerRule::YesKeyOnly) != 1) return 0;
  return DeleteFile(name) ? 1 : 0;
}

}  // namespace mosaikon
