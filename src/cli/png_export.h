#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "cli/png_renderer.h"
#include "files/file_output.h"
#include "files/screen_image.h"

namespace mosaikon {

// Rows 1-24 of the image drawn with the VGA font (9 x 16 pixels a cell, so 720 x 384), the
// blink bit as a bright background when ice is set, written as a PNG file in one step. The
// renderer's library is loaded then; without it nothing is written and the problem says so.
SaveOutcome WritePng(const ScreenImage& image, bool ice, const std::string& name,
                     const char* library = kPngRendererLibrary);
// The same for a picture of any size: its rows of cols cells as 2 bytes a cell (9 pixels a
// column, 16 a row).
SaveOutcome WriteRowsPng(std::span<const uint8_t> rows, int cols, bool ice, const std::string& name,
                         const char* library = kPngRendererLibrary);

}  // namespace mosaikon
