#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/file_output.h"
#include "screen/screen.h"
#include "windows/heap.h"

namespace mosaikon {

// A raw copy of the 80 x 25 text screen: character, attribute, row after row.
constexpr size_t kScreenImageBytes = 2 * kScreenCells;
constexpr size_t kPictureBytes = 2 * kPictureCells;  // the status row is never stored
// Why a save failed when the image found no memory.
constexpr const char* kNoMemory = "not enough memory";
using ScreenImage = std::array<uint8_t, kScreenImageBytes>;

// A temporary buffer's share of the heap, given back when it goes.
class HeapLease {
 public:
  HeapLease(Heap& heap, size_t bytes) : heap_(heap), bytes_(bytes), ok_(heap.Allocate(bytes)) {}
  HeapLease(const HeapLease&) = delete;
  HeapLease& operator=(const HeapLease&) = delete;
  ~HeapLease() {
    if (ok_) heap_.Free(bytes_);
  }
  explicit operator bool() const { return ok_; }

 private:
  Heap& heap_;
  size_t bytes_;
  bool ok_;
};

// Moves the picture between the screen and screen image files. Both directions use page 0
// of the text screen, whatever the output target points at.
class ScreenImages {
 public:
  ScreenImages(Screen& screen, Heap& heap) : screen_(screen), heap_(heap) {}

  // Whether written, and why not (no memory for the image, or the file's own reason).
  SaveOutcome WriteScreenImage(const std::string& name);
  // True when read and shown, false without memory or when the file did not open.
  bool ReadScreenImage(const std::string& name);

  // Rows 1-24 as they stand; row 25 as blanks in bright white on black.
  void BuildScreenImage(ScreenImage& image) const;
  // Rows 1-24 from the image; the status row is not touched.
  void ShowScreenImage(const ScreenImage& image);

  // Where temporary images take their memory.
  Heap& Memory() { return heap_; }

 private:
  Screen& screen_;
  Heap& heap_;
};

}  // namespace mosaikon
