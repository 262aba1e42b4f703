#pragma once

namespace mosaikon {

// What the quit box was left with.
enum class QuitChoice { Yes, No, Shell, Escape };

// The three-item chooser inside the quit box; the prompt row provides it.
class QuitItemChooser {
 public:
  virtual ~QuitItemChooser() = default;
  virtual QuitChoice ChooseQuitItem() = 0;
};

}  // namespace mosaikon
