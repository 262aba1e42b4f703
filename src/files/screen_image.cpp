/*
 * Converts between the screen's cells and an image of character and attribute pairs, and moves
 * that image to and from files. Writing and reading both reserve memory first and start from an
 * image built from the screen.
 */
#include "files/screen_image.h"

#include <memory>
#include <string_view>

#include "files/byte_stream.h"
#include "files/file_output.h"

namespace mosaikon {

void ScreenImages::BuildScreenImage(ScreenImage& image) const {
  const Screen::Page& cells = screen_.Cells();
  for (size_t i = 0; i < size_t{kPictureCells}; ++i) {
    image[2 * i] = cells[i].ch;
    image[2 * i + 1] = cells[i].attr;
  }
  // Row 25 takes bytes 3840 to 3999, as 24 rows of 80 cells use two bytes each.
  for (size_t i = kPictureBytes; i < kScreenImageBytes; i += 2) {
    image[i] = 0x20;
    image[i + 1] = 0x0F;
  }
}

void ScreenImages::ShowScreenImage(const ScreenImage& image) {
  Screen::Page& cells = screen_.Cells();
  for (size_t i = 0; i < size_t{kPictureCells}; ++i) cells[i] = {image[2 * i], image[2 * i + 1]};
}

SaveOutcome ScreenImages::WriteScreenImage(const std::string& name) {
  // The lease only accounts for the bytes in heap_; the buffer itself comes from make_unique.
  HeapLease lease(heap_, kScreenImageBytes);
  if (!lease) return {false, kNoMemory};
  auto image = std::make_unique<ScreenImage>();
  BuildScreenImage(*image);
  std::string_view bytes(reinterpret_cast<const char*>(image->data()), image->size());
  return SaveFile(name, bytes);
}

bool ScreenImages::ReadScreenImage(const std::string& name) {
  HeapLease lease(heap_, kScreenImageBytes);
  if (!lease) return false;
  FileByteStream file;
  if (!file.Open(name)) return false;
  auto image = std::make_unique<ScreenImage>();
  // A short file leaves the cells it does not reach as they are.
  BuildScreenImage(*image);
  // A file of 160 bytes replaces row 1 alone.
  file.ReadBlock(image->data(), image->size());
  ShowScreenImage(*image);
  return true;
}

}  // namespace mosaikon
