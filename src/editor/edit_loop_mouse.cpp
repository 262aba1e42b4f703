#include <algorithm>

#include "editor/edit_loop.h"

namespace mosaikon {

namespace {
// Rows the wheel moves at a notch.
constexpr int kWheelRows = 3;
// Where the status row's pieces are.
constexpr int kColourFirst = 10, kColourLast = 14;
constexpr int kSetFirst = 34, kSetLast = 39;
constexpr int kKeysFirst = 41, kKeyStep = 4;

bool OnPicture(const MouseEvent& e) {
  return e.row >= 1 && e.row <= TextEditing::kLastRow && e.col >= 1 &&
         e.col <= TextEditing::kLastCol;
}

// The set key (0-9) whose "n=c" a column of the status row shows, if any.
std::optional<int> SetKeyAt(int col) {
  if (col < kKeysFirst || col > kScreenCols) return std::nullopt;
  const int k = std::min((col - kKeysFirst) / kKeyStep, kKeysPerSet - 1);
  // The blank between two keys belongs to neither; the tenth is one column wider.
  if (k < kKeysPerSet - 1 && (col - kKeysFirst) % kKeyStep == kKeyStep - 1) return std::nullopt;
  return k;
}

Block Spanned(const MouseEvent& a, int row, int col) {
  return Block{
      static_cast<int16_t>(std::min(a.row, row)), static_cast<int16_t>(std::min(a.col, col)),
      static_cast<int16_t>(std::max(a.row, row)), static_cast<int16_t>(std::max(a.col, col))};
}
}  // namespace

void EditLoop::MouseCommand(int) {
  const MouseEvent e = keyboard_.Mouse();
  if (e.IsWheel()) {
    text_.Wheel(e.button == MouseButton::WheelUp ? -kWheelRows : kWheelRows);
    return;
  }
  // Drags and releases belong to the stroke or the marking their press began.
  if (e.action != MouseAction::Press) return;
  if (e.outside) {
    // A picture cell shown beside or under the screen: the view brings it onto the screen.
    if (e.button == MouseButton::Left) {
      const PictureView& view = commands_.files.View();
      const int row = view.PictureRow(e.row);
      const int col = view.PictureCol(e.col);
      if (row <= view.Height() && col <= view.Width()) text_.ShowCell(row, col);
    }
    return;
  }
  if (e.row == kScreenRows) {
    if (e.button == MouseButton::Left) StatusRowClick(e.col);
    return;
  }
  if (e.col > kScreenCols && e.row <= kPictureRows) {
    if (e.button == MouseButton::Left) PaletteClick(e.row, e.col);
    return;
  }
  if (!OnPicture(e)) return;
  if (e.alt && e.button == MouseButton::Left) {
    // Alt and a click: Alt-P at that cell.
    text_.MoveTo(e.row, e.col);
    PaintFillCommand(0);
    return;
  }
  if (commands_.draw.Active()) {
    const Point end = commands_.draw.Stroke(e);
    text_.MoveTo(end.y, end.x);
    return;
  }
  if (e.button == MouseButton::Left) DragBlock(e);
}

void EditLoop::StatusRowClick(int col) {
  if (col >= kColourFirst && col <= kColourLast) {
    ColourCommand(0);
  } else if (col >= kSetFirst && col <= kSetLast) {
    CharSetCommand(0);
  } else if (const auto k = SetKeyAt(col)) {
    BrushFromSetKey(*k);
  }
}

void EditLoop::DragBlock(const MouseEvent& press) {
  text_.MoveTo(press.row, press.col);
  // A press and its release in place is a click; a drag marks the block it spans.
  bool marking = false;
  int row = press.row;
  int col = press.col;
  for (;;) {
    const KeyCode key = keyboard_.GetKeyOrMouse();
    if (key == key::Esc && marking) {
      commands_.blocks.DropDragged();
      text_.MoveTo(press.row, press.col);
      return;
    }
    if (key != key::Mouse && !marking) {
      keyboard_.Unread(key);  // a click whose release never came; the key acts as always
      return;
    }
    if (key != key::Mouse) continue;
    const MouseEvent& e = keyboard_.Mouse();
    if (e.action == MouseAction::Press) break;  // the release went missing
    if (e.IsWheel()) continue;
    row = std::clamp(e.row, 1, TextEditing::kLastRow);
    col = std::clamp(e.col, 1, TextEditing::kLastCol);
    if (row != press.row || col != press.col || marking) {
      if (!marking) NoteCursor();
      marking = true;
      commands_.blocks.ShowDragged(Spanned(press, row, col));
      screen_.SetCursor(row, col);
    }
    if (e.action == MouseAction::Release) break;
  }
  if (!marking) return;
  // As the block command goes on once both corners are picked: its menu.
  commands_.blocks.BlockCommandOn(Spanned(press, row, col));
  FullRepair();
  text_.ApplyCursorShape();
}

void EditLoop::DrawModeCommand(int) {
  Framed([this] {
    BrushOptions options = commands_.draw.Options();
    const int col = commands_.files.View().PictureCol(text_.Col());
    commands_.draw.Choose(commands_.brushMenu.Choose(commands_.draw.Current(), options, col));
    commands_.draw.SetOptions(options);
    status_.ShowDrawMode(commands_.draw.StatusLabel());
  });
  text_.ApplyCursorShape();
}

void EditLoop::BrushOptionsKey(int index) {
  const bool mirror = index == 2;
  BrushOptions options = commands_.draw.Options();
  if (mirror) {
    options.mirror = !options.mirror;
  } else {
    options.size += index == 1 ? 1 : -1;
  }
  commands_.draw.SetOptions(options);
  options = commands_.draw.Options();
  if (commands_.draw.Active()) {
    status_.ShowDrawMode(commands_.draw.StatusLabel());
    return;
  }
  // Outside draw mode the status row has no brush to show it on.
  NoteCursor();
  const std::string side = std::to_string(options.size);
  NoticeUntilKey(mirror ? std::string("Mirror drawing ") + (options.mirror ? "on" : "off")
                        : "Brush " + side + "x" + side);
}

bool EditLoop::DrawKey(KeyCode key) {
  if (key == key::Esc) {
    commands_.draw.Choose(std::nullopt);
    status_.ShowDrawMode({});
    return true;
  }
  const PictureView& view = commands_.files.View();
  if (view.Top() != drawTop_ || view.Left() != drawLeft_) commands_.draw.ForgetLineSteps();
  const auto to = commands_.draw.Key(key, text_.Row(), text_.Col());
  drawTop_ = view.Top();
  drawLeft_ = view.Left();
  if (!to) return false;
  text_.MoveTo(to->y, to->x);
  return true;
}

}  // namespace mosaikon
