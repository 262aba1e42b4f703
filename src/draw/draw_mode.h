#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/box_lines.h"
#include "draw/brush.h"
#include "draw/cell_twins.h"
#include "draw/half_blocks.h"
#include "draw/line_walk.h"
#include "picture/picture_view.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/editor_state.h"

namespace mosaikon {

// Draw mode: the brush chosen, and what it lays on the picture (rows 1-24) for a mouse
// stroke or an arrow key. A stroke, press to release, runs here as one command, so it is
// one undo step. An arrow at the screen's edge moves the view where the picture goes on.
class DrawMode {
 public:
  DrawMode(Screen& screen, Keyboard& keyboard, const EditorState& state, PictureView& view)
      : screen_(screen), keyboard_(keyboard), state_(state), view_(view), pixels_(screen) {}

  bool Active() const { return brush_.has_value(); }
  // The line steps Backspace takes back hold screen places: once the view moves they are
  // other rows of the picture.
  void ForgetLineSteps() { lineSteps_.clear(); }
  std::optional<Brush> Current() const { return brush_; }
  void Choose(std::optional<Brush> brush);
  // For the status row; empty when draw mode is off.
  std::string_view Label() const { return brush_ ? EntryOf(*brush_).label : std::string_view{}; }
  // The characters the brush lays, for the palette; empty when draw mode is off.
  std::string Lays() const;
  // The status row's word: the name, then the side of a sized brush larger than one cell
  // ("Half 3x3") and a mark for mirror drawing; empty when draw mode is off.
  std::string StatusLabel() const;
  // The side of the brush as the palette shows it ("3x3"); empty for a brush of no size.
  std::string SizeLabel() const;

  const BrushOptions& Options() const { return options_; }
  void SetOptions(const BrushOptions& options);

  // The character the character brush and the outlines lay: the last F-key character, or
  // one picked on the status row.
  uint8_t BrushChar() const { return char_; }
  void SetBrushChar(uint8_t ch) { char_ = ch; }

  // A stroke that begins with press (on the picture): read up to its release. The cell
  // where it ended, for the cursor.
  Point Stroke(const MouseEvent& press);
  // An arrow or Backspace for the keyboard brushes, from the cursor at (row, col); the
  // cursor's new place, or none when the brush has no use for the key.
  std::optional<Point> Key(KeyCode key, int row, int col);

  HalfBlocks& Pixels() { return pixels_; }

 private:
  using Picture = std::array<ScreenCell, kPictureCells>;
  // What one step of the line brush changed, for Backspace: the cells and the cursor.
  struct LineStep {
    std::vector<std::pair<Point, ScreenCell>> cells;
    Point cursor;
  };

  // A place the brush reaches, with whether it is the mirror's.
  struct Place {
    Point p;
    bool mirrored;
  };

  static Point CellOf(const MouseEvent& e);
  // Moves the view by a cell toward to where that is off the screen and the picture goes
  // on; what the screen place at was shows at the place given back.
  Point FollowOffScreen(Point at, Point to);
  // The marks of laid lines move with the cells they were laid in, by dx and dy.
  void ShiftLaid(int dx, int dy);
  // The picture's cells by screen place, which may lie beyond the screen (a brush at its
  // edge, the mirror's half): a place outside the picture reads as a blank and is not written.
  bool InPicture(Point p) const;
  static bool OnScreen(Point p) {
    return p.x >= 1 && p.x <= kScreenCols && p.y >= 1 && p.y <= kPictureRows;
  }
  ScreenCell At(Point p) const;
  void Put(Point p, ScreenCell cell);
  // The screen column that mirrors x (the same sum for every pair).
  int MirrorSum() const;
  Point Mirrored(Point p) const { return {MirrorSum() - p.x, p.y}; }
  // The square a sized brush covers around at (cells, or pixels with pixels set), and with
  // mirror drawing its mirror image; each place once, the brush's own first.
  std::vector<Place> Places(Point at, bool pixels) const;
  bool Covers(Point at, Point p, bool pixels) const;
  void PaintPixel(Point pixel, int colour);
  // Undoes what a shape's drawing laid beyond the screen, for the next one or Esc.
  void RestoreShape();
  uint8_t Attr() const { return static_cast<uint8_t>(state_.CurrentAttr); }
  uint8_t LineStyle() const { return brush_ == Brush::DoubleLines ? 2 : 1; }

  // What a stroke does at its press and each point it passes.
  void StrokeAt(Point cell, Point pixel, bool right, bool first, bool shift,
                std::optional<Point> from = std::nullopt);
  // The pixel a report names: the cell's upper half, its lower one with Ctrl held at the press.
  static Point PixelOf(const MouseEvent& e, bool lower);
  void Lay(Point cell, bool right);
  void StepShade(Point cell, bool up, std::optional<Point> from);
  void PaintPixels(Point from, Point to, bool right);
  // A line between two neighbouring cells: the arms toward each other, joined with what is
  // there; the cells it changed go into step.
  void Connect(Point a, Point b, uint8_t style, LineStep* step, bool mirror = true);
  void ConnectAlong(Point from, Point to, uint8_t style, LineStep* step);
  void DrawShape(Point a, Point b);
  bool IsShape() const;

  Screen& screen_;
  Keyboard& keyboard_;
  const EditorState& state_;
  PictureView& view_;
  HalfBlocks pixels_;
  std::optional<Brush> brush_;
  uint8_t char_ = HalfBlocks::kFull;
  BrushOptions options_;
  TwinMap twins_ = BuildTwinMap(MirrorTwins());
  // While a shape is dragged: what it laid beyond the screen, with what was there.
  bool shaping_ = false;
  std::vector<std::pair<Point, ScreenCell>> shapeLog_;
  // The style the box brush draws in: that of the line brush chosen last.
  uint8_t lineStyle_ = 1;
  std::optional<Point> lastPixel_;
  Point lastCell_;
  std::vector<LineStep> lineSteps_;
  Picture before_{};
  // The arms the line brushes gave a cell, while it still holds the character they laid:
  // a line's end drawn as the whole line across still turns into a corner, not a tee.
  struct Laid {
    uint8_t ch = 0;
    BoxArms arms;
  };
  std::array<std::optional<Laid>, kPictureCells> laid_{};
  std::optional<Laid>& LaidAt(Point p) {
    return laid_[static_cast<size_t>((p.y - 1) * kScreenCols + p.x - 1)];
  }
  std::optional<Laid>* LaidOnScreen(Point p) { return OnScreen(p) ? &LaidAt(p) : nullptr; }
};

}  // namespace mosaikon
