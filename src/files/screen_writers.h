#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "files/file_output.h"
#include "files/sauce.h"
#include "files/screen_image.h"
#include "picture/picture_store.h"
#include "screen/screen.h"
#include "windows/heap.h"

namespace mosaikon {

using RowChars = std::array<uint8_t, kScreenCols>;
using RowAttrs = std::array<uint16_t, kScreenCols>;

// The save formats other than the plain screen image: ANSI, AVATAR, ASCII, a source-code
// array and the self-displaying .COM program. Each writer reads the picture's rows back
// (rows 1-24 of the screen, or every row of the picture once it is given), builds the
// whole file in memory and puts it in place in one step. The .COM program and the array
// always hold the screen. Each says whether the file was written (nothing is changed on
// disk when it was not) and why not.
class ScreenWriters {
 public:
  ScreenWriters(Screen& screen, Heap& heap, ScreenImages& images)
      : screen_(screen), heap_(heap), images_(images) {}

  // The rows the stream writers and the screen image take from now on: every row of store;
  // none (the default) takes rows 1-24 of the screen.
  void SetPicture(const PictureStore* store) { store_ = store; }
  // How many rows the picture has.
  int Rows() const { return store_ != nullptr ? store_->Height() : kPictureRows; }

  // The 80 characters and attributes of a picture row.
  RowChars ReadRowChars(int row) const;
  RowAttrs ReadRowAttrs(int row) const;

  // With ice, blanks whose background is bright (the blink bit) are written as well.
  SaveOutcome WriteAnsiFile(const std::string& name, bool clear, bool ice = false);
  // The bytes WriteAnsiFile puts in the file.
  std::string AnsiFileBytes(bool clear, bool ice = false);
  void AnsiWriteRow(const RowChars& chars, const RowAttrs& attrs, int row, bool ice = false);
  // resetFirst starts the sequence with a reset (0;).
  void AnsiWriteAttr(uint16_t attr, bool resetFirst = false);

  SaveOutcome WriteAvatarFile(const std::string& name, bool clear);
  // The bytes WriteAvatarFile puts in the file.
  std::string AvatarFileBytes(bool clear);
  void AvatarWriteRow(const RowChars& chars, const RowAttrs& attrs);
  // How many cells after column i it wrote as well.
  int AvatarWriteCell(const RowChars& chars, const RowAttrs& attrs, int i);

  SaveOutcome WriteAsciiFile(const std::string& name);
  // The last row with a visible character; 0 when there is none.
  int LastUsedRow() const;

  SaveOutcome WriteArrayFile(const std::string& name, bool colors);
  SaveOutcome WriteComFile(const std::string& name);
  // The screen image of the Binary choice, with the record when there is one.
  SaveOutcome WriteImageFile(const std::string& name);

  // The record that the ANSI, AVATAR, ASCII and screen-image files end with from now on;
  // none (the default) writes them without one. The .COM program and the array never
  // carry one.
  void SetRecord(const SauceRecord* record) { record_ = record; }

 private:
  void Put(char c) { out_.push_back(c); }
  // The picture as a screen image, in the memory the lease holds; none without it.
  std::unique_ptr<ScreenImage> PictureImage(const HeapLease& lease);
  void Put(std::string_view text) { out_.append(text); }
  // bytes with the record behind them, if there is one.
  std::string Sealed(std::string bytes, SauceFormat format, int rows) const {
    return record_ != nullptr ? WithSauce(std::move(bytes), *record_, format, rows) : bytes;
  }

  Screen& screen_;
  Heap& heap_;
  ScreenImages& images_;
  // No attribute has been written yet: one no cell can have, so the first cell writes its own.
  static constexpr uint16_t kNoAttr = 300;

  // The file being written, and the attribute of the last cell written to it.
  std::string out_;
  uint16_t lastWrittenAttr_ = kNoAttr;
  const SauceRecord* record_ = nullptr;
  const PictureStore* store_ = nullptr;
};

}  // namespace mosaikon
