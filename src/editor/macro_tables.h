/*
 * Holds the ten macro slots and the buffers a recording is built in, each key paired by index with
 * its attribute.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace mosaikon {

constexpr int kMacroSlots = 10;
constexpr int kMacroEntries = 100;

// Recorded key sequences; -1 marks an empty entry.
struct MacroTables {
  std::array<std::array<int16_t, kMacroEntries>, kMacroSlots> MacroKeys;
  std::array<std::array<int16_t, kMacroEntries>, kMacroSlots> MacroAttrs;
  std::array<int16_t, kMacroSlots> MacroLast;
  std::array<int16_t, kMacroEntries> LearnKeys;
  std::array<int16_t, kMacroEntries> LearnAttrs;
  int16_t RecordIndex = -1;
  int16_t PlayMacro = 0;

  // The arrays have no initialisers of their own, so this call is what makes every entry read as
  // empty.
  MacroTables() { Empty(); }

  void Empty() {
    for (auto& slot : MacroKeys) slot.fill(-1);
    for (auto& slot : MacroAttrs) slot.fill(-1);
    MacroLast.fill(-1);
    LearnKeys.fill(-1);
    LearnAttrs.fill(-1);
    RecordIndex = -1;
  }

  // Keys of slot n before its first empty entry.
  int MacroLength(int n) const {
    int length = 0;
    // The bound is tested first, so a slot with all 100 entries used gives 100 without reading
    // past its end.
    while (length < kMacroEntries &&
           MacroKeys[static_cast<size_t>(n)][static_cast<size_t>(length)] != -1) {
      ++length;
    }
    return length;
  }
};

}  // namespace mosaikon
