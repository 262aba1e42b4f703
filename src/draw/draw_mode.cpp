/*
 * Turns mouse strokes and arrow keys into cells of the picture. Stroke reads events from press to
 * release and hands each point to the brush in use; Key does the same for one arrow or Backspace.
 * Both work in screen places counted from 1, and writes go through Put, which translates them to
 * picture cells and drops those outside. Shapes are redrawn from a saved state on each move, while
 * line brushes remember the arms they gave each cell so that later lines join correctly. Scrolling
 * shifts those arms and clears the Backspace steps.
 */
#include "draw/draw_mode.h"

#include <algorithm>

namespace mosaikon {

namespace {
// The shade brush's steps, lightest first.
constexpr uint8_t kShades[] = {' ', 0xB0, 0xB1, 0xB2, 0xDB};

// A character that is no shade counts as blank, so the first step up over a letter gives 0xB0.
int ShadeLevel(uint8_t ch) {
  for (int i = 0; i < 5; ++i) {
    if (kShades[i] == ch) return i;
  }
  return 0;
}

Point Clamped(Point p) {
  return {std::clamp(p.x, 1, kScreenCols), std::clamp(p.y, 1, kPictureRows)};
}

// Rounded down, also below 0: the pixel row above the screen is the lower half of row 0.
int Halved(int y) {
  // Plain division would round -1 to 0. Here -1 and -2 both give -1, and -3 gives -2.
  return y >= 0 ? y / 2 : -((1 - y) / 2);
}

// From at - (side - 1) / 2 to at + side / 2: an even side leans right and down.
bool WithinSquare(Point at, Point p, int side) {
  // Side 3 reaches from -1 to +1, side 2 from 0 to +1. Places must walk the same range, or Covers
  // would disagree with what was laid.
  return p.x >= at.x - (side - 1) / 2 && p.x <= at.x + side / 2 && p.y >= at.y - (side - 1) / 2 &&
         p.y <= at.y + side / 2;
}

}  // namespace

Point DrawMode::PixelOf(const MouseEvent& e, bool lower) {
  const Point cell = CellOf(e);
  // Pixels count from 0, two to a cell downward: cell (5, 3) has pixel (4, 4) as its upper half
  // and (4, 5) as its lower.
  return {cell.x - 1, (cell.y - 1) * 2 + (lower ? 1 : 0)};
}

// The box brush leaves lineStyle_ alone and so draws in the style of the last line brush. Clearing
// the rest keeps Backspace and a Shift press from reaching back to work done before the choice.
void DrawMode::Choose(std::optional<Brush> brush) {
  brush_ = brush;
  if (brush == Brush::SingleLines) lineStyle_ = 1;
  if (brush == Brush::DoubleLines) lineStyle_ = 2;
  lineSteps_.clear();
  lastPixel_.reset();
}

void DrawMode::SetOptions(const BrushOptions& options) {
  options_ = options;
  options_.size = std::clamp(options.size, 1, BrushOptions::kMaxSize);
}

std::string DrawMode::SizeLabel() const {
  if (!brush_ || !Sized(*brush_)) return {};
  const std::string side = std::to_string(options_.size);
  return side + "x" + side;
}

std::string DrawMode::StatusLabel() const {
  if (!brush_) return {};
  std::string label(Label());
  if (options_.size > 1 && Sized(*brush_)) label += " " + SizeLabel();
  if (options_.mirror) label += '\x1D';  // ↔
  return label;
}

bool DrawMode::InPicture(Point p) const {
  const int row = view_.PictureRow(p.y);
  const int col = view_.PictureCol(p.x);
  return row >= 1 && row <= view_.Height() && col >= 1 && col <= view_.Width();
}

ScreenCell DrawMode::At(Point p) const {
  if (!InPicture(p)) return ScreenCell{' ', 0x07};
  return view_.CellAt(view_.PictureRow(p.y), view_.PictureCol(p.x));
}

void DrawMode::Put(Point p, ScreenCell cell) {
  if (!InPicture(p)) return;
  // before_ covers the screen alone, so cells beyond it are logged here, before they are
  // overwritten.
  if (shaping_ && !OnScreen(p)) shapeLog_.emplace_back(p, At(p));
  view_.SetCell(view_.PictureRow(p.y), view_.PictureCol(p.x), cell);
}

void DrawMode::RestoreShape() {
  screen_.RestoreRect(1, 1, kPictureRows, kScreenCols, before_);
  // Backwards, because a cell laid twice is logged twice and its first entry holds what was there
  // before the shape.
  for (auto it = shapeLog_.rbegin(); it != shapeLog_.rend(); ++it)
    view_.SetCell(view_.PictureRow(it->first.y), view_.PictureCol(it->first.x), it->second);
  shapeLog_.clear();
}

int DrawMode::MirrorSum() const {
  // Picture columns c and sum - c mirror each other: about the middle of the picture, or
  // about the artist's column, which mirrors onto itself.
  const int sum = options_.mirrorCol ? 2 * *options_.mirrorCol : view_.Width() + 1;
  // Both columns of a pair lose Left - 1 on the way from picture to screen, hence twice. In a
  // picture 80 wide with Left at 1 the sum is 81, pairing columns 1 and 80; with Left at 11 it is
  // 61.
  return sum - 2 * (view_.Left() - 1);
}

bool DrawMode::Covers(Point at, Point p, bool pixels) const {
  if (WithinSquare(at, p, options_.size)) return true;
  if (!options_.mirror) return false;
  // Mirroring is its own inverse, so p lies in the mirrored square when its image lies in the
  // brush's own. Pixels start at 0, which takes 1 off each side: with a sum of 81, pixel 0 pairs
  // with 79.
  const Point turned{pixels ? MirrorSum() - 2 - p.x : MirrorSum() - p.x, p.y};
  return WithinSquare(at, turned, options_.size);
}

std::vector<DrawMode::Place> DrawMode::Places(Point at, bool pixels) const {
  const int side = options_.size;
  const int first = -(side - 1) / 2;
  std::vector<Place> places;
  for (int dy = first; dy < first + side; ++dy) {
    for (int dx = first; dx < first + side; ++dx) places.push_back({{at.x + dx, at.y + dy}, false});
  }
  if (!options_.mirror) return places;
  const size_t own = places.size();
  for (size_t i = 0; i < own; ++i) {
    const Point p = places[i].p;
    // Pixel x is cell x + 1.
    const Point turned{pixels ? MirrorSum() - 2 - p.x : MirrorSum() - p.x, p.y};
    // Near the axis the two squares overlap. With a sum of 81 and size 3 at column 41, columns 40
    // to 42 turn into 41, 40 and 39, and just 39 is added; otherwise the shade brush would step
    // the others twice.
    if (!WithinSquare(at, turned, side)) places.push_back({turned, true});
  }
  return places;
}

std::string DrawMode::Lays() const {
  if (!brush_) return {};
  switch (*brush_) {
    case Brush::HalfBlock:
      return "\xDF\xDC";  // ▀▄
    case Brush::Shade:
      return "\xB0\xB1\xB2";  // ░▒▓
    case Brush::SingleLines:
      return "\xC4\xB3";  // ─│
    case Brush::DoubleLines:
      return "\xCD\xBA";  // ═║
    case Brush::Box:
      return lineStyle_ == 2 ? "\xC9\xBB" : "\xDA\xBF";  // ╔╗ or ┌┐
    case Brush::Character:
    case Brush::StraightLine:
    case Brush::Rectangle:
    case Brush::FilledRectangle:
      break;
  }
  return std::string(1, static_cast<char>(char_));
}

Point DrawMode::CellOf(const MouseEvent& e) {
  return Clamped({e.col, e.row});
}

bool DrawMode::IsShape() const {
  return brush_ == Brush::StraightLine || brush_ == Brush::Rectangle || brush_ == Brush::Box ||
         brush_ == Brush::FilledRectangle;
}

// Ctrl and Shift count as they were at the press. Esc takes a shape back and returns the starting
// cell; with other brushes it ends the stroke and keeps what is laid.
Point DrawMode::Stroke(const MouseEvent& press) {
  const bool right = press.button == MouseButton::Right;
  Point cell = CellOf(press);
  if (!brush_ || press.button == MouseButton::Middle) return cell;
  const Point anchor = cell;
  if (IsShape()) {
    // Must come before the StrokeAt below, which already draws the shape's first cell.
    screen_.SaveRect(1, 1, kPictureRows, kScreenCols, before_);
    shaping_ = true;
    shapeLog_.clear();
  }
  // One step collects the whole drag of a line brush, so a single Backspace takes it back and
  // returns the cursor to the press.
  LineStep step{{}, cell};
  StrokeAt(cell, PixelOf(press, press.ctrl), right, true, press.shift);
  lastCell_ = cell;
  for (;;) {
    const KeyCode key = keyboard_.GetKeyOrMouse();
    if (key == key::Esc && IsShape()) {
      RestoreShape();  // cancelled
      shaping_ = false;
      return anchor;
    }
    if (key == key::Esc) break;
    if (key != key::Mouse && !IsShape()) {
      keyboard_.Unread(key);  // the release never came: the stroke ends, the key acts
      break;
    }
    if (key != key::Mouse) continue;
    const MouseEvent& e = keyboard_.Mouse();
    if (e.action == MouseAction::Press) break;  // the release went missing
    if (e.IsWheel()) continue;
    const Point next = CellOf(e);
    if (brush_ == Brush::SingleLines || brush_ == Brush::DoubleLines) {
      ConnectAlong(cell, next, LineStyle(), &step);
    } else if (IsShape()) {
      // Each report removes the last trial shape and draws a new one from the anchor.
      RestoreShape();
      DrawShape(anchor, next);
    } else if (brush_ == Brush::HalfBlock) {
      StrokeAt(next, PixelOf(e, press.ctrl), right, false, false);
    } else {
      // Every cell between two reports, so a quick drag leaves no gaps.
      const auto cells = LineBetween(cell, next);
      // Starts at 1 since the cell at 0 was done by the report before; a release without movement
      // then does not shade it again.
      for (size_t i = 1; i < cells.size(); ++i)
        StrokeAt(cells[i], {}, right, false, false, cells[i - 1]);
    }
    cell = next;
    // Tested after the drawing, so the place of the release still counts.
    if (e.action == MouseAction::Release) break;
  }
  shaping_ = false;
  shapeLog_.clear();
  if (!step.cells.empty()) lineSteps_.push_back(std::move(step));
  return cell;
}

void DrawMode::StrokeAt(Point cell, Point pixel, bool right, bool first, bool shift,
                        std::optional<Point> from) {
  switch (*brush_) {
    case Brush::Character:
      Lay(cell, right);
      break;
    case Brush::HalfBlock:
      // A Shift press joins up with the last pixel painted, if there is one; a plain press starts
      // at its own pixel. Later moves continue from lastPixel_, which the press has set by then.
      PaintPixels(first && !(shift && lastPixel_) ? pixel : *lastPixel_, pixel, right);
      break;
    case Brush::Shade:
      StepShade(cell, !right, from);
      break;
    case Brush::StraightLine:
    case Brush::Rectangle:
    case Brush::Box:
    case Brush::FilledRectangle:
      DrawShape(cell, cell);
      break;
    case Brush::SingleLines:
    case Brush::DoubleLines:
      break;  // lines begin with the first move
  }
}

void DrawMode::Lay(Point cell, bool right) {
  const ScreenCell laid =
      right ? ScreenCell{' ', static_cast<uint8_t>(state_.ClearAttr)} : ScreenCell{char_, Attr()};
  for (const Place& place : Places(cell, false))
    Put(place.p, place.mirrored ? ScreenCell{twins_[laid.ch], laid.attr} : laid);
}

void DrawMode::StepShade(Point cell, bool up, std::optional<Point> from) {
  for (const Place& place : Places(cell, false)) {
    // Along a drag, only the cells the brush comes onto step: each once as it passes.
    if (from && Covers(*from, place.p, false)) continue;
    const int level = ShadeLevel(At(place.p).ch);
    // Stops at blank and at the full block instead of wrapping round.
    const int next = std::clamp(level + (up ? 1 : -1), 0, 4);
    Put(place.p, ScreenCell{kShades[next], Attr()});
  }
}

void DrawMode::PaintPixel(Point pixel, int colour) {
  const Point cell{pixel.x + 1, Halved(pixel.y) + 1};
  if (!InPicture(cell)) return;
  // The difference is 0 for an upper half and 1 for a lower one, also above the screen: pixel -1
  // gives -1 + 2 = 1, the lower half of row 0.
  Put(cell, pixels_.WithHalf(At(cell), pixel.y - 2 * Halved(pixel.y) == 0, colour));
}

void DrawMode::PaintPixels(Point from, Point to, bool right) {
  const int colour = right ? state_.BackNumber : state_.ForeColour;
  for (const Point p : LineBetween(from, to)) {
    for (const Place& place : Places(p, true)) PaintPixel(place.p, colour);
  }
  lastPixel_ = to;
}

void DrawMode::Connect(Point a, Point b, uint8_t style, LineStep* step, bool mirror) {
  const auto addArm = [&](Point p, int dx, int dy) {
    if (!InPicture(p)) return;
    const ScreenCell was = At(p);
    if (step) step->cells.emplace_back(p, was);
    std::optional<Laid>* laid = LaidOnScreen(p);
    // The recorded arms count only while the cell still shows the character laid with them. A line
    // going right ends in a cell with a left arm alone, drawn as 0xC4; turning down from there
    // gives left and down, 0xBF. Read from the character, the arms would be left, right and down,
    // the tee 0xC2.
    BoxArms arms =
        laid && *laid && (*laid)->ch == was.ch ? (*laid)->arms : ArmsOf(was.ch).value_or(BoxArms{});
    if (dx > 0) arms.right = style;
    if (dx < 0) arms.left = style;
    if (dy > 0) arms.down = style;
    if (dy < 0) arms.up = style;
    const ScreenCell now{BoxCharFor(arms, style), Attr()};
    Put(p, now);
    // Keeps the arms as joined, not as BoxCharFor widened them in its own copy.
    if (laid) *laid = Laid{now.ch, arms};
  };
  addArm(a, b.x - a.x, b.y - a.y);
  addArm(b, a.x - b.x, a.y - b.y);
  // The mirror's line joins what it meets there, its arms turned with it.
  const Point ma = Mirrored(a), mb = Mirrored(b);
  // Passing false stops the mirrored call from mirroring again. A vertical step on the axis is its
  // own image and is left out.
  if (mirror && options_.mirror && !(ma == a && mb == b)) Connect(ma, mb, style, step, false);
}

void DrawMode::ConnectAlong(Point from, Point to, uint8_t style, LineStep* step) {
  const auto cells = LineBetween(from, to);
  // Equal ends give no pair of cells, so nothing is drawn.
  for (size_t i = 1; i < cells.size(); ++i) {
    Point a = cells[i - 1];
    const Point b = cells[i];
    // A diagonal step goes across, then down: lines meet only side by side.
    if (a.x != b.x && a.y != b.y) {
      const Point corner{b.x, a.y};
      Connect(a, corner, style, step);
      a = corner;
    }
    Connect(a, b, style, step);
  }
}

void DrawMode::DrawShape(Point a, Point b) {
  const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  // With mirror drawing the mirror's half first, its character turned, so that where the
  // two overlap the shape itself shows.
  for (const bool mirrored : {true, false}) {
    if (mirrored && !options_.mirror) continue;
    const ScreenCell laid{mirrored ? twins_[char_] : char_, Attr()};
    const auto lay = [&](Point p) { Put(mirrored ? Mirrored(p) : p, laid); };
    switch (*brush_) {
      case Brush::StraightLine:
        for (const Point p : LineBetween(a, b)) lay(p);
        break;
      case Brush::Rectangle:
        for (int x = left; x <= right; ++x) lay({x, top}), lay({x, bottom});
        for (int y = top; y <= bottom; ++y) lay({left, y}), lay({right, y});
        break;
      case Brush::FilledRectangle:
        for (int y = top; y <= bottom; ++y) {
          for (int x = left; x <= right; ++x) lay({x, y});
        }
        break;
      default:
        break;
    }
  }
  switch (*brush_) {
    case Brush::Box: {
      const uint8_t style = lineStyle_;
      // A box of one cell has no neighbours to connect, so it gets the horizontal line character
      // by itself.
      if (left == right && top == bottom) {
        const ScreenCell dot{BoxCharFor({0, 0, style, style}, style), Attr()};
        if (options_.mirror) Put(Mirrored(a), ScreenCell{twins_[dot.ch], dot.attr});
        Put(a, dot);
        break;
      }
      // The corners come from the joining: the top side gives the left corner a right arm, the
      // left side adds a down arm. Connect does the mirroring here, so the box is kept out of the
      // loop above.
      ConnectAlong({left, top}, {right, top}, style, nullptr);
      ConnectAlong({left, bottom}, {right, bottom}, style, nullptr);
      ConnectAlong({left, top}, {left, bottom}, style, nullptr);
      ConnectAlong({right, top}, {right, bottom}, style, nullptr);
      break;
    }
    default:
      break;
  }
}

// An empty result leaves the key to the caller. Backspace with no steps left returns the cursor's
// own place, so it still counts as used.
std::optional<Point> DrawMode::Key(KeyCode key, int row, int col) {
  if (!brush_) return std::nullopt;
  const Point at{col, row};
  const bool lines = brush_ == Brush::SingleLines || brush_ == Brush::DoubleLines;
  if (lines && key == key::Backspace) {
    if (lineSteps_.empty()) return at;
    const LineStep step = std::move(lineSteps_.back());
    lineSteps_.pop_back();
    for (auto it = step.cells.rbegin(); it != step.cells.rend(); ++it) {
      Put(it->first, it->second);
      // The restored character was not laid with the recorded arms, so the record goes and the
      // next join reads the character.
      if (std::optional<Laid>* laid = LaidOnScreen(it->first)) laid->reset();
    }
    return step.cursor;
  }
  Point to = at;
  switch (key) {
    case key::Up:
      --to.y;
      break;
    case key::Down:
      ++to.y;
      break;
    case key::Left:
      --to.x;
      break;
    case key::Right:
      ++to.x;
      break;
    default:
      return std::nullopt;
  }
  if (brush_ != Brush::Character && !lines) return std::nullopt;
  // Off the screen the view moves on, and the cursor's cell with it.
  const Point from = FollowOffScreen(at, to);
  // Moves the target along with the scrolled cells: from column 80 of 80 shown, to.x is 81; after
  // a scroll by one, from.x is 79 and to.x becomes 80. Without a scroll it is clamped back to 80.
  to.x = std::clamp(to.x + from.x - at.x, 1, view_.ShownCols());
  to.y = std::clamp(to.y + from.y - at.y, 1, kPictureRows);
  if (lines) {
    // The edge of the picture stopped the move, so no empty step is kept for Backspace.
    if (to == from) return from;
    LineStep step{{}, from};
    Connect(from, to, LineStyle(), &step);
    lineSteps_.push_back(std::move(step));
  } else {
    Lay(from, false);
    Lay(to, false);
  }
  return to;
}

Point DrawMode::FollowOffScreen(Point at, Point to) {
  const int dx = to.x < 1 ? -1 : to.x > view_.ShownCols() ? 1 : 0;
  const int dy = to.y < 1 ? -1 : to.y > kPictureRows ? 1 : 0;
  const int top = view_.Top();
  const int left = view_.Left();
  if ((dx == 0 && dy == 0) || !view_.ScrollTo(top + dy, left + dx)) return at;
  // Measured after the call, so the shift matches how far the view really went.
  const int byX = view_.Left() - left;
  const int byY = view_.Top() - top;
  // Backspace's steps hold screen places, which now show other cells.
  lineSteps_.clear();
  // The cells move against the view: one row down in the picture shows them one row higher.
  ShiftLaid(-byX, -byY);
  return {at.x - byX, at.y - byY};
}

void DrawMode::ShiftLaid(int dx, int dy) {
  // Filled apart from laid_, since shifting in place could overwrite marks not yet read. Marks
  // pushed off the screen are dropped and places newly shown start without one.
  std::array<std::optional<Laid>, kPictureCells> moved{};
  for (int y = 1; y <= kPictureRows; ++y) {
    for (int x = 1; x <= kScreenCols; ++x) {
      const Point p{x + dx, y + dy};
      if (p.x >= 1 && p.x <= kScreenCols && p.y >= 1 && p.y <= kPictureRows)
        moved[static_cast<size_t>((p.y - 1) * kScreenCols + p.x - 1)] = LaidAt({x, y});
    }
  }
  laid_ = moved;
}

}  // namespace mosaikon
