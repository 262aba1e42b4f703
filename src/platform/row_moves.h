#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace mosaikon {

// What one terminal line shows and should show: a hash of each, and how many of its cells
// must be sent as things stand.
struct LineState {
  uint64_t shown = 0;
  uint64_t wanted = 0;
  bool shownKnown = true;
  int cost = 0;
};

// The content of terminal lines [top, bottom] moves by `by` lines, down when positive; the
// lines it leaves come in blank.
struct RowMove {
  int top = 0;
  int bottom = 0;
  int by = 0;
};

// The one move of a run of lines that saves the most cells to send (lines that then show
// what they should, less the lines it blanks that were right), when it saves more than
// minGain. lineCells is what a blanked line costs.
std::optional<RowMove> BestRowMove(std::span<const LineState> state, int lineCells, int minGain);

}  // namespace mosaikon
