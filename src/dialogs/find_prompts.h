#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "picture/text_search.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/char_sets.h"
#include "state/editor_state.h"

namespace mosaikon {

// A text to find, and whether capitals and small letters differ.
struct FindQuery {
  std::string text;  // code-page-437 characters
  LetterCase letters = LetterCase::Ignored;
};

// A place to go to: a picture row, and a column when one was given.
struct GoToPlace {
  int row = 0;
  std::optional<int> col;
};

// "312" or "312,40" (a space or a colon also parts them); none for anything else.
std::optional<GoToPlace> ParseGoTo(std::string_view text);

// The status-row questions of find and go to.
class FindPrompts {
 public:
  // The most characters a text to find may have.
  static constexpr size_t kMaxFindText = 50;

  FindPrompts(Screen& screen, Keyboard& keyboard, const CharSetTable& sets,
              const EditorState& state)
      : screen_(screen), keyboard_(keyboard), sets_(sets), state_(state) {}

  // "Find:" with the last text offered (Enter takes it, typing replaces it, Backspace edits
  // it); F1-F10 type the characters of the set in use, Tab switches between ignoring and
  // matching case. None after Esc or Enter on an empty text.
  std::optional<FindQuery> AskFind(const FindQuery& last);
  // "Go to row or row,column:" with the picture's size beside it; what was typed, none
  // after Esc.
  std::optional<std::string> AskGoTo(int rows, int cols);

 private:
  // Reads a text at col of the status row, up to most characters (F-keys give the set's,
  // where the field takes them); Tab calls onTab when given. None after Esc.
  template <class Accepts, class OnTab>
  std::optional<std::string> ReadField(int col, std::string text, size_t most, Accepts accepts,
                                       bool functionKeys, OnTab onTab);
  void Prompt(std::string_view left, std::string_view right);

  Screen& screen_;
  Keyboard& keyboard_;
  const CharSetTable& sets_;
  const EditorState& state_;
};

}  // namespace mosaikon
