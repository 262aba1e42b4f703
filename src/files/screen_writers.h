#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "files/file_output.h"
#include "files/sauce.h"
#include "files/screen_image.h"
#include "picture/cell_grid.h"
#include "screen/screen.h"
#include "windows/heap.h"

namespace mosaikon {

// The save formats other than the plain screen image: ANSI, AVATAR, ASCII, a source-code
// array and the self-displaying .COM program. Each writer reads the picture's rows back
// (rows 1-24 of the screen, or every row of the picture once it is given) and puts the
// file in place in one step; the stream formats and a picture's screen image make their
// bytes a piece at a time as the save writes them, so that a large picture's file is
// never whole in memory. The .COM program and the array always hold the screen. Each says
// whether the file was written (nothing is changed on disk when it was not) and why not.
class ScreenWriters {
 public:
  // The widest picture a screen image's record can say (its width is a byte of halves).
  static constexpr int kMaxImageCols = 2 * 255;

  ScreenWriters(Screen& screen, Heap& heap, ScreenImages& images)
      : screen_(screen), heap_(heap), images_(images) {}

  // Each stream writer and the screen image write the rows of picture, as wide as it is;
  // without one, rows 1-24 of the screen.
  // With ice, blanks whose background is bright (the blink bit) are written as well.
  SaveOutcome WriteAnsiFile(ConstCellGrid picture, const std::string& name, bool clear,
                            bool ice = false);
  SaveOutcome WriteAnsiFile(const std::string& name, bool clear, bool ice = false) {
    return WriteAnsiFile(PictureRowsOf(screen_), name, clear, ice);
  }
  // The bytes WriteAnsiFile puts in the file, as they are made, and all of them.
  ByteSource AnsiFile(ConstCellGrid picture, bool clear, bool ice = false);
  std::string AnsiFileBytes(ConstCellGrid picture, bool clear, bool ice = false);
  // resetFirst starts the sequence with a reset (0;).
  void AnsiWriteAttr(uint16_t attr, bool resetFirst = false);

  SaveOutcome WriteAvatarFile(ConstCellGrid picture, const std::string& name, bool clear);
  SaveOutcome WriteAvatarFile(const std::string& name, bool clear) {
    return WriteAvatarFile(PictureRowsOf(screen_), name, clear);
  }
  // The bytes WriteAvatarFile puts in the file, as they are made, and all of them.
  ByteSource AvatarFile(ConstCellGrid picture, bool clear);
  std::string AvatarFileBytes(ConstCellGrid picture, bool clear);

  SaveOutcome WriteAsciiFile(ConstCellGrid picture, const std::string& name);
  SaveOutcome WriteAsciiFile(const std::string& name) {
    return WriteAsciiFile(PictureRowsOf(screen_), name);
  }
  // The bytes WriteAsciiFile puts in the file, as they are made.
  ByteSource AsciiFile(ConstCellGrid picture);
  // The last row with a visible character; 0 when there is none.
  static int LastUsedRow(ConstCellGrid picture);
  int LastUsedRow() const { return LastUsedRow(PictureRowsOf(screen_)); }

  SaveOutcome WriteArrayFile(const std::string& name, bool colors);
  SaveOutcome WriteComFile(const std::string& name);
  // The screen image of the Binary choice, with the record when there is one; a picture
  // of another size than the screen's as its rows of 2 bytes a cell, with a record that
  // says its width and height.
  SaveOutcome WriteImageFile(ConstCellGrid picture, const std::string& name);
  SaveOutcome WriteImageFile(const std::string& name) {
    return WriteImageFile(PictureRowsOf(screen_), name);
  }

  // The record that the ANSI, AVATAR, ASCII and screen-image files end with from now on;
  // none (the default) writes them without one. The .COM program and the array never
  // carry one.
  void SetRecord(const SauceRecord* record) { record_ = record; }

 private:
  void Put(char c) { out_.push_back(c); }
  // The picture as a screen image, in the memory the lease holds; none without it.
  std::unique_ptr<ScreenImage> PictureImage(const HeapLease& lease);
  void Put(std::string_view text) { out_.append(text); }
  // Hands what was put so far to sink (in text mode, line feeds as CR LF) and starts a
  // new piece; false when the sink takes no more. HandOnLong waits for a long piece.
  bool Hand(ByteSink& sink, bool textMode);
  bool HandOnLong(ByteSink& sink, bool textMode) {
    return out_.size() < kPieceBytes || Hand(sink, textMode);
  }
  // A stream of exactly a screen image's size would be read back as one: a reset that draws
  // nothing makes it longer.
  static bool EndStream(CountingSink& sink);
  void AnsiWriteRow(std::span<const ScreenCell> cells, int row, bool ice);
  void AvatarWriteRow(std::span<const ScreenCell> cells);
  // How many cells after cell i it wrote as well.
  int AvatarWriteCell(std::span<const ScreenCell> cells, size_t i);
  // The height a stream's record says: the picture's, but a record that said fewer rows
  // than the screen's goes on saying so while nothing shows below them.
  static int RecordRows(ConstCellGrid picture, const SauceRecord* record);
  // bytes with the record behind them, if there is one (and for a picture of another
  // width than the screen's, a record that says so).
  std::string Sealed(std::string bytes, SauceFormat format, int rows, int cols) const {
    if (record_ == nullptr && cols == kScreenCols) return bytes;
    return WithSauce(std::move(bytes), record_ != nullptr ? *record_ : SauceRecord{}, format, rows,
                     cols);
  }
  // The same record after the bytes handed to sink; false when it takes no more.
  static bool Seal(CountingSink& sink, const SauceRecord* record, SauceFormat format, int rows,
                   int cols);

  Screen& screen_;
  Heap& heap_;
  ScreenImages& images_;
  // No attribute has been written yet: one no cell can have, so the first cell writes its own.
  static constexpr uint16_t kNoAttr = 300;

  // How much of a file is made before it is handed on.
  static constexpr size_t kPieceBytes = 64 * 1024;

  // The piece of the file being made (and its text-mode form), and the attribute of the
  // last cell written to the file.
  std::string out_;
  std::string text_;
  uint16_t lastWrittenAttr_ = kNoAttr;
  const SauceRecord* record_ = nullptr;
};

}  // namespace mosaikon
