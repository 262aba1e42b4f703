/*
 * Asks on the status row for a text to find or a place to go to, and turns a typed place into
 * numbers. Prompt draws the question and a hint, then ReadField owns the keyboard until Enter
 * returns the text or Esc returns none; its accepts and onTab arguments let one loop serve both
 * questions. Prompt blanks the whole row, so it has to run before the field is drawn. AskGoTo
 * hands back the raw text, which ParseGoTo can take apart.
 */
#include "dialogs/find_prompts.h"

#include <charconv>

#include "files/prompter.h"

namespace mosaikon {

namespace {
constexpr uint16_t kMarkedAttr = 0x70;  // an offered text, as a selection is shown
constexpr uint16_t kHintAttr = 0x1E;    // yellow on blue: what else the keys do
constexpr std::string_view kFindPrompt = "Find: ";
constexpr std::string_view kGoToPrompt = "Go to row or row,column: ";
constexpr int kPromptCol = 2;
constexpr size_t kMaxGoTo = 11;

int FieldCol(std::string_view prompt) {
  return kPromptCol + static_cast<int>(prompt.size());
}

// The whole text has to be a number: "12x", an empty text and a value too big for int all give
// none. The range is not checked, so "0" gives 0.
std::optional<int> Number(std::string_view text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return n;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}
}  // namespace

std::optional<GoToPlace> ParseGoTo(std::string_view text) {
  // Without this, the trailing space of "312 " would count as a separator with no column after it,
  // and the result would be none.
  text = Trimmed(text);
  const size_t cut = text.find_first_of(", :");
  const std::optional<int> row = Number(text.substr(0, cut));
  if (!row) return std::nullopt;
  if (cut == std::string_view::npos) return GoToPlace{*row, std::nullopt};
  std::string_view rest = Trimmed(text.substr(cut + 1));
  // "312, 40" and "312 ,40" part as "312,40" does.
  if (!rest.empty() && (rest.front() == ',' || rest.front() == ':')) {
    rest = Trimmed(rest.substr(1));
  }
  const std::optional<int> col = Number(rest);
  if (!col) return std::nullopt;
  return GoToPlace{*row, *col};
}

void FindPrompts::Prompt(std::string_view left, std::string_view right) {
  screen_.FillRect(kPromptRow, 1, 1, kScreenCols, kPromptAttr, ' ');
  screen_.PutText(kPromptRow, kPromptCol, kPromptAttr, left);
  if (!right.empty()) {
    screen_.PutText(kPromptRow, kScreenCols - static_cast<int>(right.size()), kHintAttr, right);
  }
}

template <class Accepts, class OnTab>
std::optional<std::string> FindPrompts::ReadField(int col, std::string text, size_t most,
                                                  Accepts accepts, bool functionKeys, OnTab onTab) {
  bool marked = !text.empty();
  for (;;) {
    // One cell more than the text may fill, because the cursor stands after the last character
    // even when the field is full.
    screen_.FillRect(kPromptRow, col, 1, static_cast<int>(most) + 1, kPromptAttr, ' ');
    screen_.PutText(kPromptRow, col, marked ? kMarkedAttr : kPromptAttr, text);
    screen_.SetCursor(kPromptRow, col + static_cast<int>(text.size()));
    const KeyCode key = keyboard_.GetKey();
    uint8_t c = CharOf(key);
    if (c == 0 && functionKeys && key >= key::F1 && key <= key::F10) {
      // A character from the set skips the tests below, so one with code 8 or 13 is entered as
      // text and does not act as Backspace or Enter.
      c = CharOf(FunctionKeyChar(sets_, state_.CurrentSet, ScanOf(key) - ScanOf(key::F1)));
      if (c == 0) continue;
    } else if (c == 0) {
      continue;  // other keys without a character
    } else if (c == 27) {
      return std::nullopt;
    } else if (c == 13) {
      return text;
    } else if (c == 9) {
      onTab();
      continue;
    } else if (c == 8) {
      if (!text.empty()) text.pop_back();
      marked = false;
      continue;
    } else if (!accepts(c)) {
      continue;
    }
    // The first character typed replaces an offered text; after Backspace the mark is gone and
    // typing appends.
    if (marked) text.clear();
    marked = false;
    if (text.size() < most) text.push_back(static_cast<char>(c));
  }
}

std::optional<FindQuery> FindPrompts::AskFind(const FindQuery& last) {
  // Tab flips the setting in this copy, so Esc drops that change too.
  FindQuery query = last;
  const auto showCase = [&] {
    Prompt(kFindPrompt,
           query.letters == LetterCase::Ignored ? "Tab: case ignored " : "Tab: case matched ");
  };
  showCase();
  std::optional<std::string> text = ReadField(
      FieldCol(kFindPrompt), last.text, kMaxFindText, [](uint8_t c) { return c >= 0x20; }, true,
      [&] {
        query.letters =
            query.letters == LetterCase::Ignored ? LetterCase::Matched : LetterCase::Ignored;
        // This blanks the field as well; ReadField draws it again on its next pass.
        showCase();
      });
  if (!text || text->empty()) return std::nullopt;
  query.text = std::move(*text);
  return query;
}

std::optional<std::string> FindPrompts::AskGoTo(int rows, int cols) {
  Prompt(kGoToPrompt,
         "rows 1-" + std::to_string(rows) + ", columns 1-" + std::to_string(cols) + " ");
  return ReadField(
      FieldCol(kGoToPrompt), {}, kMaxGoTo,
      [](uint8_t c) { return (c >= '0' && c <= '9') || c == ',' || c == ' ' || c == ':'; }, false,
      [] {});
}

}  // namespace mosaikon
