#include "cli/png_export.h"

#include <string_view>
#include <vector>

#include "cli/png_renderer.h"

namespace mosaikon {

namespace {

// The renderer reads the blink bit as a bright background whatever it is told; without iCE
// colours the cells it gets have the bit cleared, so that a blinking cell shows its colours
// on its own background, as the screen shows it between blinks.
void ClearBlinkUnlessIce(std::vector<uint8_t>& rows, bool ice) {
  if (ice) return;
  for (size_t i = 1; i < rows.size(); i += 2) rows[i] &= 0x7F;
}

}  // namespace

SaveOutcome WritePng(const ScreenImage& image, bool ice, const std::string& name,
                     const char* library) {
  return WriteRowsPng(std::span<const uint8_t>(image.data(), kPictureBytes), kScreenCols, ice, name,
                      library);
}

SaveOutcome WriteRowsPng(std::span<const uint8_t> rows, int cols, bool ice, const std::string& name,
                         const char* library) {
  const PngRendererLoad load = LoadPngRenderer(library);
  if (!load.renderer) return {false, load.problem};
  const PngRenderer& renderer = *load.renderer;
  ansilove_ctx ctx{};
  ansilove_options options{};
  if (renderer.init(&ctx, &options) != 0) return {false, "the renderer did not start"};
  // The renderer reads the rows in the buffer it is given; it must not free ours.
  std::vector<uint8_t> copy(rows.begin(), rows.end());
  ClearBlinkUnlessIce(copy, ice);
  ctx.buffer = copy.data();
  ctx.length = copy.size();
  ctx.maplen = 0;
  options.columns = static_cast<int16_t>(cols);
  options.bits = 9;
  options.font = ANSILOVE_FONT_CP437;
  options.icecolors = ice;
  SaveOutcome outcome;
  if (renderer.binary(&ctx, &options) != 0) {
    outcome = {false, renderer.error(&ctx)};
  } else {
    outcome = SaveFile(name, std::string_view(reinterpret_cast<const char*>(ctx.png.buffer),
                                              static_cast<size_t>(ctx.png.length)));
  }
  ctx.buffer = nullptr;
  ctx.length = 0;
  renderer.clean(&ctx);
  return outcome;
}

}  // namespace mosaikon
