#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace mosaikon {

// First line of the fatal-error report, by error code (code 9 and unknown codes have none).
inline constexpr std::array<std::string_view, 11> FatalErrorTexts = {
    "",
    "Not enough Heap space!",
    "Too many Windows!",
    "Too many Virtual Windows!",
    "Perm window out of order!",
    "No window to remove!",
    "Hidden window not found!",
    "Virtual screen not found!",
    "Video page not available!",
    "",
    "A Submenu could not fit!",
};

inline constexpr std::string_view kHeapSpaceFormat = "Heap space: %s";
inline constexpr std::string_view kProgramHalted = "Program halted.";

// Error codes the library raises.
constexpr uint16_t kErrorHeap = 1;
constexpr uint16_t kErrorTooManyWindows = 2;
constexpr uint16_t kErrorNoWindowToRemove = 5;

}  // namespace mosaikon
