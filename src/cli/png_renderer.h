#pragma once
#include <ansilove.h>

#include <optional>
#include <string>

namespace mosaikon {

// The library file of the PNG renderer, as installed.
inline constexpr const char* kPngRendererLibrary = "libansilove.so.1";

// The renderer's functions, from its library loaded when the first PNG is written: the
// editor itself never needs it, and starts without it.
struct PngRenderer {
  int (*init)(ansilove_ctx*, ansilove_options*) = nullptr;
  int (*binary)(ansilove_ctx*, ansilove_options*) = nullptr;
  char* (*error)(ansilove_ctx*) = nullptr;
  int (*clean)(ansilove_ctx*) = nullptr;
};

struct PngRendererLoad {
  std::optional<PngRenderer> renderer;
  std::string problem;  // why it could not be loaded
};

// Loads the renderer from library (a name the dynamic linker looks up, or a path). It stays
// loaded, so a later call costs no more than a look-up.
PngRendererLoad LoadPngRenderer(const char* library = kPngRendererLibrary);

}  // namespace mosaikon
