/*
 * Shows pages of colour numbers and turns what is typed or clicked on them into a colour pair or a
 * clear-screen attribute. ColourDialog is ReadColour plus storing the result in the editor state,
 * while ClearColourDialog asks one question and stores the attribute itself. Both read through
 * AskNumber, which tells only whether a number came in, so checking its range is left to the
 * caller. The rows and columns used for printing the numbers are given again as click areas, so a
 * change to one needs the same change to the other.
 */
#include "dialogs/colour_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace mosaikon {

namespace {
constexpr uint16_t kTextAttr = 14;
constexpr uint16_t kZeroAttr = 0x70;       // black on black would not show
constexpr uint16_t kBlinkZeroAttr = 0xF0;  // the same, blinking
constexpr uint16_t kBlink = 0x80;
constexpr uint16_t kPurposeAttr = 15;

constexpr uint8_t kForeNumbersCol = 17;
constexpr uint8_t kBackNumbersCol = 29;
constexpr uint8_t kNumberStep = 3;
constexpr uint8_t kPromptCol = 21;
constexpr uint8_t kAnswerCol = 60;

constexpr std::string_view kForePrompt = "Please Select Foreground Color (0-31): ";
constexpr std::string_view kBackPrompt = "Please Select Background Color  (0-7): ";

// Padding keeps every colour number two cells wide (7 becomes " 7"), which is the width the click
// targets cover.
std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d", n);
  return text;
}

// As the run-time conversion reads it: leading blanks, a sign, digits up to the first
// other character; no number at all reads as 0.
int ReadDecimal(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// What a number out of range is told with.
std::string NoSuchColour(std::string_view which, int number, int last, std::string_view stays) {
  return "No " + std::string(which) + " colour " + std::to_string(number) + " (0-" +
         std::to_string(last) + "): " + std::string(stays);
}
constexpr std::string_view kColoursStay = "the colours stay as they were";

// Three columns a number leave one blank between neighbours: foreground 15 starts at 17 + 3 * 15 =
// 62, background 7 at 29 + 3 * 7 = 50.
uint8_t NumberCol(uint8_t first, int n) {
  return static_cast<uint8_t>(first + kNumberStep * n);
}
}  // namespace

void ColourDialogs::ShowBackgroundNumbers() {
  for (int n = 0; n < 8; ++n) {
    page_.PrintAt(10, NumberCol(kBackNumbersCol, n), n == 0 ? kZeroAttr : static_cast<uint16_t>(n),
                  TwoDigits(n));
  }
}

bool ColourDialogs::AskNumber(uint8_t row, uint8_t col, int maxLength, int& number,
                              bool emptyIsZero) {
  // Only the cursor moves: the field takes its colour where the output position stands.
  windows_.WindowSetCursor(row, col);
  std::string answer;
  const bool entered = prompts_.LineInput(answer, maxLength, ' ');
  // Only Enter can turn an empty answer into 0; every other empty answer returns false and leaves
  // number untouched.
  if (answer.empty() && entered && emptyIsZero) {
    number = 0;
    return true;
  }
  if (answer.empty()) return false;
  number = ReadDecimal(answer);
  return true;
}

bool ColourDialogs::AskNumber(uint8_t row, uint8_t col, int maxLength, int& number,
                              std::initializer_list<NumberRow> clickable, bool emptyIsZero) {
  // Without a keyboard there is nothing to register clicks with, and the question is answered by
  // typing alone.
  if (keyboard_ == nullptr) return AskNumber(row, col, maxLength, number, emptyIsZero);
  // What was typed is rubbed out, the number typed and taken.
  std::vector<std::string> keys;
  for (const NumberRow& r : clickable) {
    for (int n = r.first; n < r.first + r.count; ++n) {
      // With maxLength 2, a click on 17 sends two backspaces, "17" and a carriage return. As many
      // backspaces as the field has places empty it even when it is full.
      keys.push_back(std::string(static_cast<size_t>(maxLength), '\b') + std::to_string(n) + '\r');
    }
  }
  std::vector<ClickTarget> targets;
  // k walks keys in the order the loop above filled it, so both loops must visit the rows and
  // their numbers alike, or a click would type another number.
  size_t k = 0;
  for (const NumberRow& r : clickable) {
    for (int i = 0; i < r.count; ++i) {
      const int at = NumberCol(r.col, i);
      targets.push_back({r.row, at, at + 1, keys[k++]});
    }
  }
  // This must be a named object: it lives until the function returns, so it spans the whole read.
  // A temporary would be gone before the first key.
  const Keyboard::ClickTargets clicks(*keyboard_, targets);
  return AskNumber(row, col, maxLength, number, emptyIsZero);
}

std::optional<std::string> ColourDialogs::ColourDialog() {
  const ColourAnswer answer = ReadColour({});
  if (answer.colour) state_.SetColour(answer.colour->fore, answer.colour->back);
  return answer.notice;
}

ColourAnswer ColourDialogs::ReadColour(std::string_view purpose, UnusedPart unused) {
  page_.Open();
  page_.PrintCentered(2, kTextAttr, "Available Foreground Colors");
  for (int n = 0; n < 16; ++n) {
    const uint8_t col = NumberCol(kForeNumbersCol, n);
    page_.PrintAt(4, col, n == 0 ? kZeroAttr : static_cast<uint16_t>(n), TwoDigits(n));
    // The second row holds the blinking colours: for n = 5 it prints 21 with attribute 0x85, the
    // same bit that PickedColour::Attr sets for a foreground above 15.
    page_.PrintAt(5, col, n == 0 ? kBlinkZeroAttr : static_cast<uint16_t>(kBlink + n),
                  TwoDigits(16 + n));
  }
  page_.PrintCentered(8, kTextAttr, "Available Background Colors:");
  ShowBackgroundNumbers();
  page_.PrintCentered(12, kTextAttr, "Current Colors:");
  page_.PrintCentered(13, kTextAttr,
                      "Foreground = " + std::to_string(state_.ForeNumber) +
                          "   Background = " + std::to_string(state_.BackNumber));
  screen_.SetCursorShape(screen_.Video().underlineShape);
  page_.PrintAt(16, kPromptCol, kTextAttr, kForePrompt);
  page_.PrintAt(18, kPromptCol, kTextAttr, kBackPrompt);
  if (!purpose.empty()) page_.PrintCentered(21, kPurposeAttr, purpose);

  int fore = 0;
  int back = 0;
  ColourAnswer answer;
  // The background is asked for only after a valid foreground. Leaving either question keeps both
  // members of answer empty, which means no change and nothing to tell.
  if (AskNumber(16, kAnswerCol, 2, fore,
                {{4, kForeNumbersCol, 0, 16}, {5, kForeNumbersCol, 16, 16}},
                unused == UnusedPart::Foreground)) {
    // Two places have room for "-5" as well as "99", so both ends of the range are checked.
    if (fore < 0 || fore > 31) {
      answer.notice = NoSuchColour("foreground", fore, 31, kColoursStay);
    } else if (AskNumber(18, kAnswerCol, 1, back, {{10, kBackNumbersCol, 0, 8}},
                         unused == UnusedPart::Background)) {
      if (back < 0 || back > 7) {
        answer.notice = NoSuchColour("background", back, 7, kColoursStay);
      } else {
        answer.colour = PickedColour{fore, back};
      }
    }
  }
  // The branches above fill answer instead of returning, so that every outcome passes here and the
  // page is closed.
  page_.Close();
  return answer;
}

std::optional<std::string> ColourDialogs::ClearColourDialog() {
  // Undoes the back * 16 + 15 stored below: 79 gives (79 - 15) / 16 = 4. This relies on the low
  // four bits of ClearAttr being 15.
  const int current = (state_.ClearAttr - 15) / 16;
  page_.Open();
  page_.PrintCentered(4, kTextAttr, "Change Default Clear Screen Color");
  page_.PrintCentered(8, kTextAttr, "Available Background Colors:");
  ShowBackgroundNumbers();
  page_.PrintCentered(12, kTextAttr, "Current Color = " + std::to_string(current));
  page_.PrintAt(16, kPromptCol, kTextAttr, kBackPrompt);

  int back = 0;
  std::optional<std::string> notice;
  if (AskNumber(16, kAnswerCol, 1, back, {{10, kBackNumbersCol, 0, 8}})) {
    if (back >= 0 && back <= 7) {
      // The background goes above a fixed foreground of 15. The largest value is 7 * 16 + 15 =
      // 127, so the blink bit 0x80 stays clear.
      state_.ClearAttr = static_cast<int16_t>(back * 16 + 15);
    } else {
      notice = NoSuchColour("background", back, 7, "the clear colour stays as it was");
    }
  }
  page_.Close();
  return notice;
}

}  // namespace mosaikon
