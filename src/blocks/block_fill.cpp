/*
 * Refills or recolours a block in place: the option is asked first, then the cells are copied into
 * the shared buffer, changed there by one rule of a table and pasted back at the same corner.
 * Escape at either question ends it before the buffer or the picture's cells are touched.
 */
#include "blocks/block_fill.h"

#include "blocks/option_keys.h"
#include "files/control_codes.h"

namespace mosaikon {

namespace {
constexpr std::string_view kFillPrompt =
    "Block Fill Options: [A]ttribute [F]ore [B]ack [C]haracter B[o]th [ESC]";
constexpr std::string_view kFillCharPrompt = "Enter Fill Character to Use or [ESC].....: ";
constexpr int kFillCharCol = 45;  // just behind the prompt

// "C" and "O" go on to the fill-character question.
constexpr OptionKeyOf<FillOption> kFillKeys[] = {
    {0x1B, FillOption::None}, {'A', FillOption::Attribute}, {'F', FillOption::Fore},
    {'B', FillOption::Back},  {'C', FillOption::Character}, {'O', FillOption::Both},
};

// Foreground numbers above 15 are the blinking ones: 15 gives 0x00, 16 gives 0x80.
uint8_t BlinkOfCurrent(const EditorState& state) {
  return state.ForeNumber > 15 ? 0x80 : 0x00;
}

struct FillRule {
  bool newChar;  // the fill character, else the cell's own
  uint8_t (*attr)(uint8_t old, const EditorState& state);
};
// Indexed by FillOption. The old blink bit never survives Fore or Back.
constexpr FillRule kFillRules[] = {
    {false, [](uint8_t old, const EditorState&) { return old; }},
    {false, [](uint8_t, const EditorState& s) { return static_cast<uint8_t>(s.CurrentAttr); }},
    {false,
     [](uint8_t old, const EditorState& s) {
       // Keeps the cell's background bits: old 0x9E with ForeColour 4 and ForeNumber 4 gives 0x14,
       // the blink gone; with ForeNumber 20 it gives 0x94.
       return static_cast<uint8_t>((old & 0x70) | (s.ForeColour & 0x0F) | BlinkOfCurrent(s));
     }},
    {false,
     [](uint8_t old, const EditorState& s) {
       return static_cast<uint8_t>((old & 0x0F) | (s.BackBits & 0x70) | BlinkOfCurrent(s));
     }},
    {true, [](uint8_t old, const EditorState&) { return old; }},
    {true, [](uint8_t, const EditorState& s) { return static_cast<uint8_t>(s.CurrentAttr); }},
};
}  // namespace

FillChoice BlockFill::AskFillOption() {
  const int row = screen_.CursorRow();
  const int col = screen_.CursorCol();
  prompts_.StatusPrompt(kFillPrompt);
  const FillOption option = ReadOption(prompts_, kFillKeys);
  if (option != FillOption::Character && option != FillOption::Both) return {option};

  prompts_.StatusPrompt(kFillCharPrompt);
  screen_.SetCursor(kPromptRow, kFillCharCol);
  const uint8_t c = ReadCharacterKey(prompts_);
  // Escape's own code therefore cannot be chosen as the fill character.
  if (c == kEscape) {
    screen_.SetCursor(row, col);
    return {FillOption::None};
  }
  return {option, c};
}

void BlockFill::FillBlock(const Block& block) {
  const FillChoice choice = AskFillOption();
  if (choice.option == FillOption::None) return;
  buffer_.Take(screen_, block);
  // The table must stay in the order of the enum. The row for None is not used here, but it keeps
  // Attribute at index 1 and Both at 5.
  const FillRule& rule = kFillRules[static_cast<size_t>(choice.option)];
  for (int r = 0; r < buffer_.Height(); ++r) {
    for (int c = 0; c < buffer_.Width(); ++c) {
      ScreenCell& cell = buffer_.At(r, c);
      if (rule.newChar) cell.ch = choice.fillChar;
      cell.attr = rule.attr(cell.attr, state_);
    }
  }
  buffer_.PasteBlock(screen_, block.top, block.left);
}

}  // namespace mosaikon
