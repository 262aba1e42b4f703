#pragma once
#include <string_view>

namespace mosaikon {

// The program's name and version, as the quit and shell screens show them.
constexpr std::string_view kBannerLine = "Mosaikon v1.0 - text-mode picture editor";
constexpr std::string_view kShellBannerLine = "Your picture is kept until you come back";

}  // namespace mosaikon
