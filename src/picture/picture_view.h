#pragma once
#include <algorithm>
#include <vector>

#include "picture/picture_store.h"
#include "screen/screen.h"

namespace mosaikon {

// Rows 1-24 of the screen as a view onto 24 rows of the picture from a top row. While the
// editor runs, the screen holds the truth for the rows it shows: the store's copy of them is
// brought up to date (WriteBack) before anything reads the whole picture, and the screen
// takes the store's rows (CopyIn) after anything changed rows it shows.
class PictureView {
 public:
  PictureView(Screen& screen, PictureStore& store) : screen_(screen), store_(store) {}

  PictureStore& Store() { return store_; }
  const PictureStore& Store() const { return store_; }
  int Height() const { return store_.Height(); }
  // The picture row on screen row 1.
  int Top() const { return top_; }
  // The highest top row there is.
  int LastTop() const { return store_.Height() - kPictureRows + 1; }
  // The picture row of screen row.
  int PictureRow(int screenRow) const { return top_ + screenRow - 1; }
  bool Tall() const { return store_.Height() > kPictureRows; }

  void WriteBack();
  // Only screen row (1-24) written back, when no other can have changed.
  void WriteBackRow(int row);
  void CopyIn();
  // The screen's rows written back, then the view from top (kept within the picture) copied
  // in; whether it moved.
  bool ScrollTo(int top);
  // A new picture of 24 rows from what the screen shows now, the view at its top.
  void TakeScreen();
  // The view from top (kept within the picture) as the store holds it, copied onto the
  // screen without writing the screen's rows back.
  void ShowFrom(int top) {
    top_ = top;
    CopyIn();
  }
  void ShowFromTop() { ShowFrom(1); }

  // The whole picture with the screen's rows in it, as one copy.
  std::vector<ScreenCell> Snapshot() const;
  // Whether the picture is cell for cell the one snapshot holds.
  bool Matches(const std::vector<ScreenCell>& snapshot) const;

 private:
  Screen& screen_;
  PictureStore& store_;
  int top_ = 1;
};

}  // namespace mosaikon
