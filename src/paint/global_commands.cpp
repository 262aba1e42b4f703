/*
 * Leads the user through a chain of status-row questions, then runs one edit over the chosen cells
 * and words its counts as a notice. GlobalCommand reads the command first and the area second; the
 * character and colour commands then ask for what to replace and what to put there. The edit comes
 * after the last answer, so ESC at a question ends the command before an edit starts. From AskArea
 * through to OnArea, an empty optional block stands for the whole picture.
 */
#include "paint/global_commands.h"

#include <cstddef>
#include <optional>

#include "blocks/option_keys.h"
#include "paint/character_question.h"
#include "paint/colour_picker.h"
#include "paint/global_edits.h"

namespace mosaikon {

namespace {
constexpr std::string_view kCommandPrompt =
    "Global: [C]haracter Co[l]or [S]wap Fore/Back [M]irror [F]lip [ESC]";
constexpr std::string_view kAreaPrompt = "Global Commands on: [B]lock [W]hole Picture [ESC]";
constexpr std::string_view kFromCharPrompt = "Replace Character (Key or F-Key) or [ESC]: ";
constexpr std::string_view kPartPrompt =
    "Replace Color: [F]oreground [B]ackground [A]ttribute (Both and Blink) [ESC]";

// Each table answers nothing for ESC.
enum class Command { Character, Colour, Swap, Mirror, Flip };
// The letters are the bracketed ones in kCommandPrompt, so prompt and table must change together.
// Colour answers to L because C already belongs to the character command.
constexpr OptionKeyOf<std::optional<Command>> kCommandKeys[] = {
    {0x1B, std::nullopt}, {'C', Command::Character}, {'L', Command::Colour},
    {'S', Command::Swap}, {'M', Command::Mirror},    {'F', Command::Flip},
};
enum class Area { Block, Whole };
constexpr OptionKeyOf<std::optional<Area>> kAreaKeys[] = {
    {0x1B, std::nullopt},
    {'B', Area::Block},
    {'W', Area::Whole},
};
constexpr OptionKeyOf<std::optional<ColourPart>> kPartKeys[] = {
    {0x1B, std::nullopt},
    {'F', ColourPart::Foreground},
    {'B', ColourPart::Background},
    {'A', ColourPart::Attribute},
};

// What the colour page says it is asked for, by part.
struct PartWords {
  std::string_view from, to;
};
// Indexed by the numeric value of ColourPart, so the rows must keep that enum's order: Foreground
// 0, Background 1, Attribute 2.
constexpr PartWords kPartWords[] = {
    {"Replace the foreground of this color (the background is not used)",
     "by the foreground of this color"},
    {"Replace the background of this color (the foreground is not used)",
     "by the background of this color"},
    {"Replace this color (foreground, background and blink)", "by this color"},
};

std::string Changed(std::string_view what, int count) {
  return std::string(what) + ": " + CellCount(count) + " changed";
}
}  // namespace

// False means the command is to stop, either after ESC or because MarkBlock gave no block. True
// with block still empty means the whole picture, so the caller must pass in an empty one: the
// Whole answer does not reset it.
bool GlobalCommands::AskArea(int row, int col, std::optional<Block>& block) {
  prompts_.StatusPrompt(kAreaPrompt);
  const std::optional<Area> area = ReadOption(prompts_, kAreaKeys);
  if (!area) return false;
  if (*area == Area::Whole) return true;
  screen_.SetCursor(row, col);
  block = blocks_.MarkBlock();
  return block.has_value();
}

// Giving the same character for both questions is not refused: no cell differs afterwards, so the
// notice reports a count of 0.
std::optional<std::string> GlobalCommands::ReplaceCharacterCommand(
    const std::optional<Block>& area) {
  const std::optional<uint8_t> from =
      AskCharacter(screen_, keyboard_, prompts_, sets_, state_.CurrentSet, kFromCharPrompt);
  if (!from) return std::nullopt;
  // The cast appends the code as the character itself, so the second question shows what is about
  // to be replaced.
  const std::string toPrompt =
      std::string("Replace ") + static_cast<char>(*from) + " With Character or [ESC]: ";
  const std::optional<uint8_t> to =
      AskCharacter(screen_, keyboard_, prompts_, sets_, state_.CurrentSet, toPrompt);
  if (!to) return std::nullopt;
  return Changed("Replace character", OnArea(area, [&](CellGrid grid, const Block& block) {
                   return ReplaceCharacter(grid, block, *from, *to);
                 }));
}

// A result without attr tells the caller to stop, and its notice, if there is one, says why. ESC
// in the picker leaves both empty, a colour taken there returns at once, and a typed digit goes on
// to the colour page.
GlobalCommands::PickedAttr GlobalCommands::AskColour(ColourPicker& picker, ColourPart part,
                                                     bool from) {
  const bool ice = screen_.Video().iceColours;
  const PartWords& words = kPartWords[static_cast<size_t>(part)];
  // The colour to replace is first the one under the cursor, the new one the drawing colour.
  const ColourPick pick =
      from ? picker.Pick("Replace", part, ice)
           : picker.Pick("By", part, ice, static_cast<uint8_t>(state_.CurrentAttr), "drawing");
  if (pick.end == ColourPick::End::Escape) return PickedAttr{};
  if (pick.end == ColourPick::End::Taken) return PickedAttr{pick.attr, {}};
  // A digit typed starts the number on the colour page; for a background, past the
  // foreground it does not use. The part not compared may be left empty.
  if (part == ColourPart::Background) keyboard_.Unread(key::Enter);
  const ColourDialogs::UnusedPart unused =
      part == ColourPart::Foreground   ? ColourDialogs::UnusedPart::Background
      : part == ColourPart::Background ? ColourDialogs::UnusedPart::Foreground
                                       : ColourDialogs::UnusedPart::None;
  // A number out of range says so, as on the drawing-colour page; ESC says nothing.
  const ColourAnswer answer = colours_.ReadColour(from ? words.from : words.to, unused);
  if (!answer.colour) return PickedAttr{std::nullopt, answer.notice};
  return PickedAttr{answer.colour->Attr(), {}};
}

std::optional<std::string> GlobalCommands::ReplaceColourCommand(const std::optional<Block>& area,
                                                                int row, int col) {
  prompts_.StatusPrompt(kPartPrompt);
  const std::optional<ColourPart> part = ReadOption(prompts_, kPartKeys);
  if (!part) return std::nullopt;
  // One picker serves both questions, so the second pick starts from the cell where the first left
  // the cursor.
  ColourPicker picker(screen_, keyboard_, prompts_, row, col, view_.ShownCols());
  const PickedAttr from = AskColour(picker, *part, true);
  // Without a colour the notice is passed on as it is: empty after ESC, or the out-of-range
  // message, and the new colour is not asked for.
  if (!from.attr) return from.notice;
  const PickedAttr to = AskColour(picker, *part, false);
  if (!to.attr) return to.notice;
  const bool ice = screen_.Video().iceColours;
  // Both picks are whole attributes, and ReplaceColour masks out the part not chosen. For the
  // background without iCE colours, from 0x1F and to 0x4E turn a cell of 0x17 into 0x47: its
  // foreground 7 stays.
  const ReplaceCount count = OnArea(area, [&](CellGrid grid, const Block& block) {
    return ReplaceColour(grid, block, *part, *from.attr, *to.attr, ice);
  });
  // The two counts do not overlap: if 12 cells were altered and 3 of them look the same as before,
  // changed is 9 and unseen is 3.
  std::string notice = Changed("Replace color", count.changed);
  if (count.unseen > 0) {
    // Blanks show no foreground: counted apart, so that the count is what the eye sees.
    notice += " (and " + std::to_string(count.unseen) +
              (count.unseen == 1 ? " blank, unseen)" : " blanks, unseen)");
  }
  return notice;
}

std::optional<std::string> GlobalCommands::GlobalCommand(int row, int col) {
  screen_.SetCursorShape(kHiddenCursor);
  prompts_.StatusPrompt(kCommandPrompt);
  const std::optional<Command> command = ReadOption(prompts_, kCommandKeys);
  if (!command) return std::nullopt;
  // Stays empty unless a block is marked, which OnArea takes as the whole picture.
  std::optional<Block> area;
  if (!AskArea(row, col, area)) return std::nullopt;
  switch (*command) {
    case Command::Character:
      return ReplaceCharacterCommand(area);
    case Command::Colour:
      return ReplaceColourCommand(area, row, col);
    case Command::Swap: {
      const bool ice = screen_.Video().iceColours;
      // Without iCE colours 0x17 becomes 0x71, but 0x1E is left alone because foreground 14 does
      // not fit the three background bits; with them it becomes 0xE1. Cells left alone are counted
      // in left, not in changed.
      const SwapCount count = OnArea(area, [&](CellGrid grid, const Block& block) {
        return SwapForeAndBack(grid, block, ice);
      });
      std::string notice = Changed("Swap", count.changed);
      if (count.left > 0) {
        notice += ", " + CellCount(count.left) + " left (bright foregrounds need iCE colors)";
      }
      return notice;
    }
    case Command::Mirror:
      // MirrorBlock and FlipBlock already take a grid and a block and return a count, so they go
      // to OnArea without a lambda.
      return Changed("Mirror", OnArea(area, MirrorBlock));
    case Command::Flip:
      return Changed("Flip", OnArea(area, FlipBlock));
  }
  // Each Command value returns inside the switch; this return covers the path after it.
  return std::nullopt;
}

}  // namespace mosaikon
