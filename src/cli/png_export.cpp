#include "cli/png_export.h"

#include <ansilove.h>

#include <string_view>

namespace mosaikon {

SaveOutcome WritePng(const ScreenImage& image, bool ice, const std::string& name) {
  ansilove_ctx ctx{};
  ansilove_options options{};
  if (ansilove_init(&ctx, &options) != 0) return {false, "the renderer did not start"};
  // The renderer reads a screen image in the buffer it is given; it must not free ours.
  ScreenImage copy = image;
  ctx.buffer = copy.data();
  ctx.length = kPictureBytes;
  ctx.maplen = 0;
  options.columns = kScreenCols;
  options.bits = 9;
  options.font = ANSILOVE_FONT_CP437;
  options.icecolors = ice;
  SaveOutcome outcome;
  if (ansilove_binary(&ctx, &options) != 0) {
    outcome = {false, ansilove_error(&ctx)};
  } else {
    outcome = SaveFile(name, std::string_view(reinterpret_cast<const char*>(ctx.png.buffer),
                                              static_cast<size_t>(ctx.png.length)));
  }
  ctx.buffer = nullptr;
  ctx.length = 0;
  ansilove_clean(&ctx);
  return outcome;
}

}  // namespace mosaikon
