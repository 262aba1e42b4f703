/*
 * Turns the screen or a picture into a C array, a screen image or a .COM program, and holds the
 * shared steps that hand a stream on in pieces and close it with a record. Pieces gather in out_,
 * which the writers share, so one that uses it clears it first. Where a HeapLease is taken here, a
 * refused one ends the save with kNoMemory before SaveFile is reached. Seal reads the sink's count
 * and so has to follow the last Hand.
 */
#include "files/screen_writers.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "files/com_stub.h"
#include "files/file_output.h"

namespace mosaikon {

bool ScreenWriters::Hand(ByteSink& sink, bool textMode) {
  bool taken = true;
  if (textMode) {
    text_.clear();
    AppendTextMode(out_, text_);
    taken = sink.Put(text_);
  } else {
    taken = sink.Put(out_);
  }
  // The piece is dropped even when the sink refused it, so a false answer has to end the save.
  out_.clear();
  return taken;
}

bool ScreenWriters::EndStream(CountingSink& sink) {
  // The reset is 4 bytes, so a stream of 4000 ends at 4004; another count adds nothing and
  // succeeds.
  return sink.Count() != kScreenImageBytes || sink.Put("\x1b[0m");
}

bool ScreenWriters::Seal(CountingSink& sink, const SauceRecord* record, SauceFormat format,
                         int rows, int cols) {
  // A missing record is left out at 80 columns only: at 132 a default one still goes out, because
  // it carries the width.
  if (record == nullptr && cols == kScreenCols) return true;
  return sink.Put(
      SauceTail(record != nullptr ? *record : SauceRecord{}, format, rows, cols, sink.Count()));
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
  // Without colours every second byte is taken, from offset 0 on, which makes 2000 elements of the
  // 4000 bytes.
  const size_t step = colors ? 1 : 2;
  int written = 0;
  for (size_t i = 0; i < image->size(); i += step) {
    static constexpr char kHex[] = "0123456789abcdef";
    const uint8_t b = (*image)[i];
    Put("'\\x");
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
  if (saved.written) screen_.SetCursorShape(0);
  return saved;
}

int ScreenWriters::RecordRows(ConstCellGrid picture, const SauceRecord* record) {
  const int said = record != nullptr ? record->Rows() : 0;
  // With 24 rows and a record saying 10, something showing on row 15 makes the answer 15; with
  // nothing below row 10 it stays 10.
  if (said <= 0 || said >= picture.Rows() || picture.Rows() != kPictureRows) return picture.Rows();
  const auto shows = [](const ScreenCell& cell) {
    return (cell.ch != 0x00 && cell.ch != 0x20 && cell.ch != 0xFF) || (cell.attr & 0xF0) != 0;
  };
  int last = said;
  for (int row = said + 1; row <= picture.Rows(); ++row) {
    const auto cells = picture.Row(row);
    if (std::any_of(cells.begin(), cells.end(), shows)) last = row;
  }
  return last;
}

SaveOutcome ScreenWriters::WriteImageFile(ConstCellGrid picture, const std::string& name) {
  if (picture.Rows() > kPictureRows || picture.Cols() != kScreenCols) {
    // Another size than the screen's: 2 bytes a cell, every row, and no status row after
    // them; the record says how wide, and by its size how tall.
    if (picture.Cols() > kMaxImageCols) {
      return {false,
              "a screen image is at most " + std::to_string(kMaxImageCols) + " columns wide"};
    }
    // The lease covers the whole image although the bytes are made in pieces.
    HeapLease lease(heap_, picture.cells.size() * 2);
    if (!lease) return {false, kNoMemory};
    return SaveFile(name, [this, picture, record = record_](ByteSink& to) {
      CountingSink sink(to);
      out_.clear();
      for (int row = 1; row <= picture.Rows(); ++row) {
        for (const ScreenCell& cell : picture.Row(row)) {
          Put(static_cast<char>(cell.ch));
          Put(static_cast<char>(cell.attr));
        }
        if (!HandOnLong(sink, false)) return false;
      }
      // The last, shorter piece has to go out before Count is compared or put in a record.
      if (!Hand(sink, false)) return false;
      // 25 rows of 80 are a screen image's size, whose last row a reader would take for the
      // status row: a record says they are all picture.
      if (record == nullptr && sink.Count() == kScreenImageBytes) {
        // Seal would add nothing here, as there is no record and the width may be 80.
        return sink.Put(SauceTail(SauceRecord{}, SauceFormat::BinaryImage, picture.Rows(),
                                  picture.Cols(), sink.Count()));
      }
      return Seal(sink, record, SauceFormat::BinaryImage, picture.Rows(), picture.Cols());
    });
  }
  // From here on the bytes come from images_, not from the picture passed in.
  if (record_ == nullptr) return images_.WriteScreenImage(name);
  HeapLease lease(heap_, kScreenImageBytes);
  const auto image = PictureImage(lease);
  if (!image) return {false, kNoMemory};
  std::string bytes(image->begin(), image->end());
  return SaveFile(name,
                  Sealed(std::move(bytes), SauceFormat::BinaryImage, kScreenRows, kScreenCols));
}

SaveOutcome ScreenWriters::WriteComFile(const std::string& name) {
  HeapLease lease(heap_, kScreenImageBytes);
  const auto image = PictureImage(lease);
  if (!image) return {false, kNoMemory};
  std::string bytes(ComStub.begin(), ComStub.end());
  bytes.append(image->begin(), image->end());
  return SaveFile(name, bytes);
}

}  // namespace mosaikon
