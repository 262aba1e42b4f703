#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace mosaikon {

// The forms a picture is saved in.
enum class SaveFormat { Ansi, Avatar, Ascii, Binary, Com, Array };

// The save menu's key for each form.
struct SaveMenuKey {
  char key;
  SaveFormat format;
};
inline constexpr std::array<SaveMenuKey, 6> kSaveMenuKeys = {{
    {'A', SaveFormat::Ansi},
    {'V', SaveFormat::Avatar},
    {'S', SaveFormat::Ascii},
    {'B', SaveFormat::Binary},
    {'O', SaveFormat::Com},
    {'C', SaveFormat::Array},
}};

// The form a key of the save menu chooses, in either case; none for any other key.
inline std::optional<SaveFormat> SaveFormatOfKey(uint8_t key) {
  if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
  for (const SaveMenuKey& entry : kSaveMenuKeys) {
    if (entry.key == key) return entry.format;
  }
  return std::nullopt;
}

}  // namespace mosaikon
