#include "draw/draw_mode.h"

#include <algorithm>

namespace mosaikon {

namespace {
// The shade brush's steps, lightest first.
constexpr uint8_t kShades[] = {' ', 0xB0, 0xB1, 0xB2, 0xDB};

int ShadeLevel(uint8_t ch) {
  for (int i = 0; i < 5; ++i) {
    if (kShades[i] == ch) return i;
  }
  return 0;
}

Point Clamped(Point p) {
  return {std::clamp(p.x, 1, kScreenCols), std::clamp(p.y, 1, kPictureRows)};
}

}  // namespace

Point DrawMode::PixelOf(const MouseEvent& e, bool lower) {
  const Point cell = CellOf(e);
  return {cell.x - 1, (cell.y - 1) * 2 + (lower ? 1 : 0)};
}

void DrawMode::Choose(std::optional<Brush> brush) {
  brush_ = brush;
  if (brush == Brush::SingleLines) lineStyle_ = 1;
  if (brush == Brush::DoubleLines) lineStyle_ = 2;
  lineSteps_.clear();
  lastPixel_.reset();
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

Point DrawMode::Stroke(const MouseEvent& press) {
  const bool right = press.button == MouseButton::Right;
  Point cell = CellOf(press);
  if (!brush_ || press.button == MouseButton::Middle) return cell;
  const Point anchor = cell;
  if (IsShape()) screen_.SaveRect(1, 1, kPictureRows, kScreenCols, before_);
  LineStep step{{}, cell};
  StrokeAt(cell, PixelOf(press, press.ctrl), right, true, press.shift);
  lastCell_ = cell;
  for (;;) {
    const KeyCode key = keyboard_.GetKeyOrMouse();
    if (key == key::Esc && IsShape()) {
      screen_.RestoreRect(1, 1, kPictureRows, kScreenCols, before_);  // cancelled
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
      screen_.RestoreRect(1, 1, kPictureRows, kScreenCols, before_);
      DrawShape(anchor, next);
    } else if (brush_ == Brush::HalfBlock) {
      StrokeAt(next, PixelOf(e, press.ctrl), right, false, false);
    } else {
      // Every cell between two reports, so a quick drag leaves no gaps.
      const auto cells = LineBetween(cell, next);
      for (size_t i = 1; i < cells.size(); ++i) StrokeAt(cells[i], {}, right, false, false);
    }
    cell = next;
    if (e.action == MouseAction::Release) break;
  }
  if (!step.cells.empty()) lineSteps_.push_back(std::move(step));
  return cell;
}

void DrawMode::StrokeAt(Point cell, Point pixel, bool right, bool first, bool shift) {
  switch (*brush_) {
    case Brush::Character:
      Lay(cell, right);
      break;
    case Brush::HalfBlock:
      PaintPixels(first && !(shift && lastPixel_) ? pixel : *lastPixel_, pixel, right);
      break;
    case Brush::Shade:
      StepShade(cell, !right);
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
  Cell(cell) =
      right ? ScreenCell{' ', static_cast<uint8_t>(state_.ClearAttr)} : ScreenCell{char_, Attr()};
}

void DrawMode::StepShade(Point cell, bool up) {
  const int level = ShadeLevel(Cell(cell).ch);
  const int next = std::clamp(level + (up ? 1 : -1), 0, 4);
  Cell(cell) = ScreenCell{kShades[next], Attr()};
}

void DrawMode::PaintPixels(Point from, Point to, bool right) {
  const int colour = right ? state_.BackNumber : state_.ForeColour;
  for (const Point p : LineBetween(from, to)) pixels_.SetPixel(p.x, p.y, colour);
  lastPixel_ = to;
}

void DrawMode::Connect(Point a, Point b, uint8_t style, LineStep* step) {
  const auto addArm = [&](Point p, int dx, int dy) {
    ScreenCell& c = Cell(p);
    if (step) step->cells.emplace_back(p, c);
    std::optional<Laid>& laid = LaidAt(p);
    BoxArms arms = laid && laid->ch == c.ch ? laid->arms : ArmsOf(c.ch).value_or(BoxArms{});
    if (dx > 0) arms.right = style;
    if (dx < 0) arms.left = style;
    if (dy > 0) arms.down = style;
    if (dy < 0) arms.up = style;
    c = ScreenCell{BoxCharFor(arms, style), Attr()};
    laid = Laid{c.ch, arms};
  };
  addArm(a, b.x - a.x, b.y - a.y);
  addArm(b, a.x - b.x, a.y - b.y);
}

void DrawMode::ConnectAlong(Point from, Point to, uint8_t style, LineStep* step) {
  const auto cells = LineBetween(from, to);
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
  const ScreenCell laid{char_, Attr()};
  switch (*brush_) {
    case Brush::StraightLine:
      for (const Point p : LineBetween(a, b)) Cell(p) = laid;
      break;
    case Brush::Rectangle:
      for (int x = left; x <= right; ++x) Cell({x, top}) = Cell({x, bottom}) = laid;
      for (int y = top; y <= bottom; ++y) Cell({left, y}) = Cell({right, y}) = laid;
      break;
    case Brush::FilledRectangle:
      for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) Cell({x, y}) = laid;
      }
      break;
    case Brush::Box: {
      const uint8_t style = lineStyle_;
      if (left == right && top == bottom) {
        Cell(a) = ScreenCell{BoxCharFor({0, 0, style, style}, style), Attr()};
        break;
      }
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

std::optional<Point> DrawMode::Key(KeyCode key, int row, int col) {
  if (!brush_) return std::nullopt;
  const Point at{col, row};
  const bool lines = brush_ == Brush::SingleLines || brush_ == Brush::DoubleLines;
  if (lines && key == key::Backspace) {
    if (lineSteps_.empty()) return at;
    const LineStep step = std::move(lineSteps_.back());
    lineSteps_.pop_back();
    for (auto it = step.cells.rbegin(); it != step.cells.rend(); ++it) {
      Cell(it->first) = it->second;
      LaidAt(it->first).reset();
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
  to.x = std::clamp(to.x + from.x - at.x, 1, view_.ShownCols());
  to.y = std::clamp(to.y + from.y - at.y, 1, kPictureRows);
  if (lines) {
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
  const int byX = view_.Left() - left;
  const int byY = view_.Top() - top;
  // Backspace's steps hold screen places, which now show other cells.
  lineSteps_.clear();
  ShiftLaid(-byX, -byY);
  return {at.x - byX, at.y - byY};
}

void DrawMode::ShiftLaid(int dx, int dy) {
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
