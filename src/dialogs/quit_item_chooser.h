#pragma once

namespace mosaikon {

// The three-item chooser inside the quit box; the prompt row provides it.
class QuitItemChooser {
 public:
  virtual ~QuitItemChooser() = default;
  // 1 Yes, 2 No, 3 Shell, 5 ESC.
  virtual int ChooseQuitItem() = 0;
};

}  // namespace mosaikon
