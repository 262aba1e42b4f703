#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "screen/cell.h"
#include "windows/heap.h"

namespace mosaikon {

// The heap account behind the window library's save-unders and work areas. Running out is
// fatal: the library's report is called, and it does not come back.
class WindowBuffers {
 public:
  using Failure = std::function<void(uint16_t code)>;

  WindowBuffers(Heap& heap, Failure fail) : heap_(heap), fail_(std::move(fail)) {}

  std::vector<ScreenCell> TakeBuffer(size_t cells, uint32_t bytes);
  void GiveBack(std::vector<ScreenCell>& buffer, uint32_t bytes);
  // Fails unless the heap could give bytes now; takes nothing.
  void CheckHeap(uint32_t bytes);
  uint32_t LargestHeapBlock();

 private:
  Heap& heap_;
  Failure fail_;
};

}  // namespace mosaikon
