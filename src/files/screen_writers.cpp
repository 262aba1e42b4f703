/*
 * Reads the picture back as rows of cells and writes it out as a C array, a raw screen image or a
 * self-displaying program. The row readers take the attached store if there is one, otherwise the
 * screen. The array and the program go through PictureImage, which needs a granted heap lease
 * first, so a refused lease ends the save with kNoMemory before SaveFile is reached.
 */
#include "files/screen_writers.h"

#include <memory>
#include <string_view>

#include "files/com_stub.h"
#include "files/file_output.h"

namespace mosaikon {

RowChars ScreenWriters::ReadRowChars(int row) const {
  RowChars chars{};
  if (store_ != nullptr) {
    const auto cells = store_->Row(row);
    // Store cells count from 0, while the screen's columns below count from 1.
    for (size_t c = 0; c < chars.size(); ++c) chars[c] = cells[c].ch;
    return chars;
  }
  for (int c = 0; c < kScreenCols; ++c)
    chars[c] = static_cast<uint8_t>(screen_.ReadChar(row, c + 1));
  return chars;
}

RowAttrs ScreenWriters::ReadRowAttrs(int row) const {
  RowAttrs attrs{};
  if (store_ != nullptr) {
    const auto cells = store_->Row(row);
    for (size_t c = 0; c < attrs.size(); ++c) attrs[c] = cells[c].attr;
    return attrs;
  }
  // The mask keeps the low byte, so only values 0-255 come back in the 16-bit elements.
  for (int c = 0; c < kScreenCols; ++c) attrs[c] = screen_.ReadAttr(row, c + 1) & 0xFF;
  return attrs;
}

std::unique_ptr<ScreenImage> ScreenWriters::PictureImage(const HeapLease& lease) {
  if (!lease) return nullptr;
  auto image = std::make_unique<ScreenImage>();
  images_.BuildScreenImage(*image);
  return image;
}

SaveOutcome ScreenWriters::WriteArrayFile(const std::string& name, bool colors) {
  HeapLease lease(heap_, kScreenImageBytes);
  const auto image = PictureImage(lease);
  if (!image) return {false, kNoMemory};

  out_.clear();
  Put("\n/* Mosaikon 'C' Language Format Array */\n");
  Put(colors ? "\nunsigned char ImageData[4000] = {\n" : "\nunsigned char ImageData[2000] = {\n");
  // Without colours every second byte is taken, starting with the first: 2000 of 4000.
  const size_t step = colors ? 1 : 2;
  int written = 0;
  for (size_t i = 0; i < image->size(); i += step) {
    static constexpr char kHex[] = "0123456789abcdef";
    const uint8_t b = (*image)[i];
    Put("'\\x");
    // High digit first: 0xDB becomes '\xdb'.
    Put(kHex[b >> 4]);
    Put(kHex[b & 0x0F]);
    Put("', ");
    if (++written % 7 == 0) Put('\n');
  }
  // Neither count is a multiple of 7, so the last element is followed by ", ".
  out_.resize(out_.size() - 2);
  Put(" };\n\n");
  const SaveOutcome saved = SaveFile(name, TextMode(out_));
  out_.clear();
  // The cursor shape changes only after a successful save.
  if (saved.written) screen_.SetCursorShape(0);
  return saved;
}

SaveOutcome ScreenWriters::WriteImageFile(const std::string& name) {
  // Rows() exceeds kPictureRows only with a store attached, so store_ can be used here unchecked.
  if (Rows() > kPictureRows) {
    // Taller than the screen: 160 bytes a row, every row, and no status row after them.
    HeapLease lease(heap_, static_cast<size_t>(Rows()) * 160);
    if (!lease) return {false, kNoMemory};
    return SaveFile(name, Sealed(store_->ImageBytes(), SauceFormat::BinaryImage, Rows()));
  }
  // Without a record, images_ writes the file itself and no lease is taken here.
  if (record_ == nullptr) return images_.WriteScreenImage(name);
  HeapLease lease(heap_, kScreenImageBytes);
  const auto image = PictureImage(lease);
  if (!image) return {false, kNoMemory};
  std::string bytes(image->begin(), image->end());
  return SaveFile(name, Sealed(std::move(bytes), SauceFormat::BinaryImage, kScreenRows));
}

SaveOutcome ScreenWriters::WriteComFile(const std::string& name) {
  HeapLease lease(heap_, kScreenImageBytes);
  const auto image = PictureImage(lease);
  if (!image) return {false, kNoMemory};
  // The stub comes first and the image bytes follow directly behind it.
  std::string bytes(ComStub.begin(), ComStub.end());
  bytes.append(image->begin(), image->end());
  return SaveFile(name, bytes);
}

}  // namespace mosaikon
