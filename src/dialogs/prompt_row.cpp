/*
 * Asks questions on the status row and reads their answers, and runs the choice inside the quit
 * box. StatusPrompt repaints the row, then the method that called it places the cursor or the
 * input field behind the text. AskYesNo takes its keys from console_ through ReadKeyChar, while
 * LineInput and ChooseQuitItem take theirs from keyboard_. The quit box must already be the
 * current window when an item is chosen or highlighted, since the items are placed from its inner
 * corner.
 */
#include "dialogs/prompt_row.h"

#include <cctype>
#include <cstdlib>

namespace mosaikon {

namespace {
constexpr std::string_view kFilenamePrompt = "Filename: ";
// StatusPrompt starts the text in column 2 and the prompt has 10 characters, so the name begins at
// 2 + 10.
constexpr int kNameCol = 12;  // just behind the prompt
constexpr uint16_t kChosenAttr = 12;

// Position inside the window, counted from 1: screen row = row + innerTop - 1, and the same for
// columns.
struct QuitItem {
  uint8_t row, col, width;
};
// Yes, No, Shell in the quit box; "No" and "Shell" share a column, Shell is painted last.
constexpr QuitItem kQuitItems[] = {{2, 19, 5}, {2, 24, 5}, {2, 28, 9}};
}  // namespace

uint8_t PromptRow::ReadKeyChar() {
  const uint8_t c = console_.ReadKeyChar();
  if (c == 0) console_.ReadKeyChar();
  return c;
}

// An extended key keeps its scan code in the high byte: 0 followed by 72 gives 0x4800, which no
// plain character can equal.
KeyCode PromptRow::ReadKey() {
  const uint8_t c = console_.ReadKeyChar();
  if (c != 0) return c;
  return static_cast<KeyCode>(console_.ReadKeyChar() << 8);
}

void PromptRow::StatusPrompt(std::string_view text) {
  windows_.SetWindowTextAttr(kPromptAttr);
  screen_.FillRect(kPromptRow, 1, 1, screen_.Target().cols, kPromptAttr, ' ');
  screen_.PutText(kPromptRow, 2, kPromptAttr, text);
}

std::string PromptRow::AskFileName(std::string_view offered) {
  StatusPrompt(kFilenamePrompt);
  // getenv gives null for an unset variable, which must not reach a string, so an empty one stands
  // in.
  const char* home = std::getenv("HOME");
  return nameField_.Read(kPromptRow, kNameCol, windows_.CurrentWindow().textAttr, offered,
                         home != nullptr ? home : "");
}

// Only StrictYesNo waits for a fitting key; under the other rules the first key decides. Esc, for
// example, is false for YesKeyOnly and YesOrEnter, true for AnyButNo, and ignored by StrictYesNo.
bool PromptRow::AskYesNo(std::string_view text, int answerColumn, AnswerRule rule) {
  StatusPrompt(text);
  screen_.SetCursor(kPromptRow, answerColumn);
  for (;;) {
    const uint8_t c = ReadKeyChar();
    const bool yes = c == 'Y' || c == 'y';
    const bool no = c == 'N' || c == 'n';
    switch (rule) {
      case AnswerRule::YesKeyOnly:
        return yes;
      case AnswerRule::YesOrEnter:
        return yes || c == 13;
      case AnswerRule::StrictYesNo:
        if (yes || c == 13) return true;
        if (no) return false;
        break;
      case AnswerRule::AnyButNo:
        return !no;
    }
  }
}

// Edits at the output position found on entry. Enter returns true even with an empty buffer; Esc
// empties it and returns false. Once maxLength characters are in, further ones are dropped.
bool PromptRow::LineInput(std::string& buffer, int maxLength, char pad) {
  const int startRow = screen_.OutputRow();
  const int startCol = screen_.OutputCol();
  buffer.clear();
  for (;;) {
    screen_.FillAttr(startRow, startCol, 1, maxLength, windows_.CurrentWindow().textAttr);
    const uint8_t c = CharOf(keyboard_.GetKey());
    if (c == 0) continue;
    if (c == 8) {
      if (!buffer.empty()) {
        // Step back, cover the character with pad, and step back again so that the next one lands
        // in its place.
        console_.WriteChar(8);
        console_.WriteChar(static_cast<uint8_t>(pad));
        console_.WriteChar(8);
        buffer.pop_back();
      }
    } else if (c == 27) {
      buffer.clear();
      return false;
    } else if (c == 13) {
      return true;
    } else if (static_cast<int>(buffer.size()) < maxLength) {
      console_.WriteChar(c);
      buffer.push_back(static_cast<char>(c));
    }
  }
}

// Nothing is painted on entry, so the box must open with Yes already in the chosen colours. Arrows
// wrap around and only move the highlight; a letter chooses at once.
QuitChoice PromptRow::ChooseQuitItem() {
  // The item highlighted: 1 Yes, 2 No, 3 Shell, in the order of the box.
  constexpr QuitChoice kItems[] = {QuitChoice::Yes, QuitChoice::No, QuitChoice::Shell};
  const WindowRecord& w = windows_.CurrentWindow();
  constexpr std::string_view kItemKeys[] = {"Y", "N", "S"};
  ClickTarget clicks[3];
  for (int i = 0; i < 3; ++i) {
    const QuitItem& item = kQuitItems[i];
    const int col = item.col + w.innerLeft - 1;
    clicks[i] = {item.row + w.innerTop - 1, col, col + item.width - 1, kItemKeys[i]};
  }
  const Keyboard::ClickTargets clickable(keyboard_, clicks);
  int n = 1;
  for (;;) {
    KeyCode key = keyboard_.GetKey();
    // Only keys with a character are raised to upper case; an arrow would lose its scan code here.
    if (CharOf(key) != 0) key = static_cast<KeyCode>(std::toupper(CharOf(key)));
    switch (key) {
      case key::Enter:
        return kItems[n - 1];
      case key::Esc:
        return QuitChoice::Escape;
      case 'Y':
      case 'N':
      case 'S':
        n = key == 'Y' ? 1 : key == 'N' ? 2 : 3;
        HighlightQuitItem(n);
        return kItems[n - 1];
      case key::Left:
        n = n == 1 ? 3 : n - 1;
        HighlightQuitItem(n);
        break;
      case key::Right:
        n = n == 3 ? 1 : n + 1;
        HighlightQuitItem(n);
        break;
      default:
        break;
    }
  }
}

// Changes attributes only, so the texts stay. A number outside 1 to 3 leaves the highlight as it
// is.
void PromptRow::HighlightQuitItem(int n) {
  if (n < 1 || n > 3) return;
  const WindowRecord& w = windows_.CurrentWindow();
  for (int i = 0; i < 3; ++i) {
    const QuitItem& item = kQuitItems[i];
    screen_.FillAttr(item.row + w.innerTop - 1, item.col + w.innerLeft - 1, 1, item.width,
                     i + 1 == n ? kChosenAttr : kPromptAttr);
  }
}

}  // namespace mosaikon
