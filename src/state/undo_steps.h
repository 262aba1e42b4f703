#pragma once

namespace mosaikon {

// What a command that makes several changes in one run (each stamp of a floating block)
// tells the undo history, so that each change is taken back on its own. Everything else is
// split into steps by the edit loop, one a key.
class UndoSteps {
 public:
  // What changed in rows 1-24 since the last step becomes one step; undoing or redoing it
  // puts the cursor at row, col. Call it while the screen shows the picture alone (no
  // floating block or highlight on it).
  virtual void EndStep(int row, int col) = 0;

 protected:
  ~UndoSteps() = default;
};

}  // namespace mosaikon
