#pragma once
#include <string>
#include <string_view>

namespace mosaikon {

// Puts bytes in place of the file name in one step: they are written to a new file beside
// it and renamed over it only when all of them are on disk, so a failed save never leaves
// a half-written file where a good one was. An existing file that may not be written is
// left alone. True when the file now holds exactly bytes.
bool ReplaceFile(const std::string& name, std::string_view bytes);

// The text-mode form of text: every line feed written as CR LF.
std::string TextMode(std::string_view text);

}  // namespace mosaikon
