#pragma once
#include <string>
#include <string_view>

namespace mosaikon {

// Text for a terminal line outside the screen (a file name in a message): every control
// character (C0, DEL, C1) and every byte that is not part of valid UTF-8 is shown as \xHH,
// so that a name cannot move the cursor, clear the screen or set the terminal's title.
// What a shell would read back as the same bytes in $'...'; other text is left as it is.
std::string VisibleText(std::string_view text);

}  // namespace mosaikon
