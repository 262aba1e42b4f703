/*
 * Opens the PNG renderer's library at run time and looks up the four functions needed, giving back
 * either the filled table or the reason there is none.
 */
#include "cli/png_renderer.h"

#include <dlfcn.h>

namespace mosaikon {

namespace {

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

PngRendererLoad LoadPngRenderer(const char* library) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) {
    // dlerror may return null, which must not be appended to a string.
    const char* why = dlerror();
    return {std::nullopt, std::string("cannot write PNG without the renderer's library ") +
                              library + " (" + (why != nullptr ? why : "not found") + ")"};
  }
  PngRenderer r;
  // The search stops at the first missing name; r is handed out only with all its pointers set.
  const bool found =
      Find(handle, "ansilove_init", r.init) && Find(handle, "ansilove_binary", r.binary) &&
      Find(handle, "ansilove_error", r.error) && Find(handle, "ansilove_clean", r.clean);
  // Loaded with RTLD_NODELETE: the functions stay after the handle is let go.
  dlclose(handle);
  if (!found) {
    return {std::nullopt, std::string("cannot write PNG: ") + library +
                              " is not the renderer's library this program needs"};
  }
  return {r, {}};
}

}  // namespace mosaikon
