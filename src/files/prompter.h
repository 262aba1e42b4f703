#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/cell.h"
#include "screen/key_code.h"

namespace mosaikon {

// The status row, where every question is asked.
constexpr int kPromptRow = kScreenRows;
constexpr uint16_t kPromptAttr = 0x1F;  // bright white on blue

// A text for the status row, shortened at its start when it is too long: its end (the
// reason, mostly) is what matters.
inline std::string FitStatusRow(std::string text) {
  constexpr size_t kRoom = 78;
  if (text.size() > kRoom) text = "..." + text.substr(text.size() - (kRoom - 3));
  return text;
}

// What a one-key answer means.
enum class AnswerRule {
  YesKeyOnly,   // Y/y yes, anything else no
  YesOrEnter,   // Y/y/Enter yes, anything else no
  StrictYesNo,  // Y/y/Enter yes, N/n no, anything else read again
  AnyButNo,     // N/n no, anything else yes
};

// The questions that loading, saving, the view and the shell ask. The prompt row answers
// them; the file commands never see who does.
class Prompter {
 public:
  virtual ~Prompter() = default;
  // The text on a cleared status row.
  virtual void StatusPrompt(std::string_view text) = 0;
  // True for yes, false for no, as the rule reads the key.
  virtual bool AskYesNo(std::string_view text, int answerColumn, AnswerRule rule) = 0;
  // One character without echo; a key without a character gives 0.
  virtual uint8_t ReadKeyChar() = 0;
  // One key as the keyboard gives it: a character in the low byte, or a scan code in the
  // high byte for a key without one.
  virtual KeyCode ReadKey() = 0;
  // Reads at most maxLength characters at the output position; true on Enter, false on ESC
  // (with an empty text).
  virtual bool LineInput(std::string& buffer, int maxLength, char pad) = 0;
  // A file name read behind "Filename: ", in UTF-8 as the file system takes it; empty after ESC.
  // The offered name (none when empty) is taken with Enter or replaced by typing.
  virtual std::string AskFileName(std::string_view offered) = 0;
};

}  // namespace mosaikon
