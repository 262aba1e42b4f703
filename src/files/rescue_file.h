#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "files/screen_image.h"

namespace mosaikon {

// Where a rescued picture went, or why it could not be kept.
struct RescueOutcome {
  std::string path;     // empty when nothing was written
  std::string problem;  // the system's reason for the last place tried
};

// Writes image to a new file in the first of dirs that takes it: a name that is taken, or
// a link planted under it, is never written through; the next name is tried instead.
RescueOutcome WriteRescueFile(const ScreenImage& image, const std::vector<std::string>& dirs);
// The same for the bytes of any picture file, named with extension.
RescueOutcome WriteRescueFile(std::string_view bytes, const std::vector<std::string>& dirs,
                              std::string_view extension = ".bin");

// Puts text in a new file beside the rescue file (its name with .txt for .bin), readable by
// the user alone, for when there is nowhere left to print it; the note's name, or empty.
std::string WriteRescueNote(const std::string& rescuePath, std::string_view text);

}  // namespace mosaikon
