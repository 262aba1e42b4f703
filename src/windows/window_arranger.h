#pragma once
#include <cstdint>

#include "screen/screen.h"
#include "windows/heap.h"
#include "windows/window_buffers.h"
#include "windows/window_stack.h"

namespace mosaikon {

// Hides, shows, moves and raises the windows of the stack, trading what the screen shows
// with what each window keeps under it.
class WindowArranger {
 public:
  WindowArranger(Screen& screen, Heap& heap, WindowStack& stack, WindowBuffers& buffers)
      : screen_(screen), heap_(heap), stack_(stack), buffers_(buffers) {}

  void HideWindow();
  void ShowWindow(uint16_t id);
  void MoveWindow(int16_t dRow, int16_t dCol);
  void BringWindowToFront(uint16_t id);

 private:
  void ShowHiddenWindow(int index);

  Screen& screen_;
  Heap& heap_;
  WindowStack& stack_;
  WindowBuffers& buffers_;
};

}  // namespace mosaikon
