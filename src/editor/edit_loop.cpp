#include "editor/edit_loop.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>

namespace mosaikon {

using L = EditLoop;

// The key table. Keys not listed are typed at the cursor (recorded while learning).
const EditLoop::Binding EditLoop::kBindings[] = {
    {key::Enter, key::Enter, true, &L::Enter},
    {key::Backspace, key::Backspace, true, &L::Backspace},
    {key::Tab, key::Tab, true, &L::Tab},
    {key::ShiftTab, key::ShiftTab, true, &L::BackTab},
    {key::Up, key::Up, true, &L::Up},
    {key::Down, key::Down, true, &L::Down},
    {key::Left, key::Left, true, &L::Left},
    {key::Right, key::Right, true, &L::Right},
    {key::Home, key::Home, true, &L::Home},
    {key::End, key::End, true, &L::End},
    {key::PgUp, key::PgUp, true, &L::PageUp},
    {key::PgDn, key::PgDn, true, &L::PageDown},
    {key::CtrlHome, key::CtrlHome, true, &L::FirstRow},
    {key::CtrlEnd, key::CtrlEnd, true, &L::LastRow},
    {key::Ins, key::Ins, true, &L::Insert},
    {key::Del, key::Del, true, &L::Delete},
    {key::F1, key::F10, false, &L::FunctionKey},
    {key::AltF1, key::AltF10, false, &L::SelectSet},
    {key::CtrlF1, key::CtrlF5, false, &L::SelectHighSet},
    {key::CtrlUp, key::CtrlUp, false, &L::ForeUp},
    {key::CtrlDown, key::CtrlDown, false, &L::ForeDown},
    {key::CtrlRight, key::CtrlRight, false, &L::BackUp},
    {key::CtrlLeft, key::CtrlLeft, false, &L::BackDown},
    {key::Alt1, key::Alt9, false, &L::PlayDigit},
    {key::Alt0, key::Alt0, false, &L::PlayZero},
    {key::AltEquals, key::AltEquals, false, &L::LearnCommand},
    {key::AltA, key::AltA, false, &L::ColourCommand},
    {key::AltB, key::AltB, false, &L::BlockCommand},
    {key::AltC, key::AltC, false, &L::ClearCommand},
    {key::AltD, key::AltD, false, &L::ClearColourCommand},
    {key::AltE, key::AltE, false, &L::PictureInfoCommand},
    {key::AltF, key::AltF, false, &L::CharSetCommand},
    {key::AltH, key::AltH, false, &L::HelpCommand},
    {key::AltI, key::AltI, true, &L::InsertLine},
    {key::AltK, key::AltK, false, &L::DeleteFileCommand},
    {key::AltL, key::AltL, false, &L::LoadCommand},
    {key::AltN, key::AltN, false, &L::RulerCommand},
    {key::AltR, key::AltR, true, &L::RestoreLine},
    {key::AltS, key::AltS, false, &L::SaveCommand},
    {key::AltT, key::AltT, false, &L::TabSetupCommand},
    {key::AltU, key::AltU, true, &L::TakeColour},
    {key::AltV, key::AltV, false, &L::ViewCommand},
    {key::AltX, key::AltX, false, &L::QuitCommand},
    {key::AltY, key::AltY, true, &L::DeleteLine},
    {key::AltP, key::AltP, false, &L::PaintFillCommand},
    {key::AltG, key::AltG, false, &L::GlobalCommand},
    {key::Esc, key::Esc, false, &L::Nothing},
    // Listed on the help page, but without a function.
    {key::AltJ, key::AltJ, false, &L::Nothing},
    {key::AltO, key::AltO, false, &L::Nothing},
    {key::AltQ, key::AltQ, false, &L::Nothing},
    {key::AltW, key::AltW, false, &L::Nothing},
    // Undo and redo; the redo key is one the help page listed without a function.
    {key::AltBackspace, key::AltBackspace, false, &L::Undo},
    {key::AltZ, key::AltZ, false, &L::Redo},
    // Never recorded: a macro replays keys, not the pointer.
    {key::Mouse, key::Mouse, false, &L::MouseCommand},
    {key::AltM, key::AltM, false, &L::DrawModeCommand},
};

std::span<const EditLoop::Binding> EditLoop::Bindings() {
  return kBindings;
}

const EditLoop::Binding* EditLoop::Find(KeyCode key) const {
  // Looked up for every key, also each of a paste: the table indexed by key, made once.
  // The first row that takes a key wins, as in a walk down the table.
  static const auto kIndex = [] {
    auto index = std::make_unique<std::array<int8_t, 0x10000>>();
    index->fill(-1);
    for (int i = static_cast<int>(std::size(kBindings)) - 1; i >= 0; --i) {
      const Binding& b = kBindings[i];
      const int step = b.first == b.last ? 1 : 0x100;
      for (int k = b.first; k <= b.last; k += step)
        (*index)[static_cast<size_t>(k)] = static_cast<int8_t>(i);
    }
    return index;
  }();
  const int i = (*kIndex)[key];
  return i < 0 ? nullptr : &kBindings[i];
}

void EditLoop::Run() {
  for (;;) Pass();
}

void EditLoop::Pass() {
  if (state_.MacroPlaying > -1) {
    if (playIndex_ >= playLength_) {
      state_.MacroPlaying = -1;
      playIndex_ = -1;
      return;
    }
    const auto slot = static_cast<size_t>(macros_.PlayMacro);
    const auto index = static_cast<size_t>(playIndex_);
    const auto attr = macros_.MacroAttrs[slot][index];
    if (attr != state_.CurrentAttr) state_.CurrentAttr = attr;
    ++playIndex_;
    Dispatch(static_cast<KeyCode>(macros_.MacroKeys[slot][index]));
    ShowCursorAndColour();
    return;
  }
  keyboard_.WaitKey();
  text_.ApplyCursorShape();
  Dispatch(keyboard_.GetKeyOrMouse());
  ShowCursorAndColour();
}

void EditLoop::ShowCursorAndColour() {
  status_.ShowPosition(text_.Row(), text_.Col());
  status_.ShowColour();
}

void EditLoop::Dispatch(KeyCode key) {
  const Binding* binding = Find(key);
  if (state_.LearnMode && (binding == nullptr || binding->recorded)) {
    commands_.recorder.RecordKey(key);
  }
  current_ = key;
  // An undo step ends before each key acts. Characters typed one after another on one row
  // stay one step, and the keys of a macro playing back join the key that started it.
  if (state_.MacroPlaying == -1) {
    const bool typed = binding == nullptr || binding->action == &L::FunctionKey;
    // Keys that only move the cursor or the view leave nothing for the next key to compare;
    // in draw mode the arrows draw.
    static constexpr std::array kMovesOnly = {&L::Up,   &L::Down, &L::Left,   &L::Right,
                                              &L::Home, &L::End,  &L::PageUp, &L::PageDown};
    const UndoHistory::Place at{text_.Row(), text_.Col()};
    if (binding != nullptr && !commands_.draw.Active() &&
        std::ranges::find(kMovesOnly, binding->action) != kMovesOnly.end()) {
      commands_.undo.BeforeMoveKey(at);
    } else {
      commands_.undo.BeforeKey(typed ? text_.Row() : 0, at);
    }
  }
  if (commands_.draw.Active() && DrawKey(key)) return;
  if (binding == nullptr) {
    Type(0);
    return;
  }
  const int index = binding->first == binding->last ? 0 : (key - binding->first) >> 8;
  (this->*binding->action)(index);
}

void EditLoop::SelectSet(int set) {
  state_.CurrentSet = static_cast<int16_t>(set);
  status_.ShowCharSet();
}

void EditLoop::NoteCursor() {
  savedRow_ = screen_.CursorRow();
  savedCol_ = screen_.CursorCol();
}

void EditLoop::FullRepair() {
  status_.DrawStatusRow();
  status_.ShowCharSet();
  status_.ShowColour();
  screen_.SetCursor(savedRow_, savedCol_);
}

void EditLoop::ColourCommand(int) {
  NoteCursor();
  const std::optional<std::string> notice = commands_.colours.ColourDialog();
  status_.ShowColour();
  if (notice) NoticeUntilKey(*notice);
}

void EditLoop::BlockCommand(int) {
  NoteCursor();
  commands_.blocks.BlockCommand();
  FullRepair();
  text_.ApplyCursorShape();
}

void EditLoop::ClearCommand(int) {
  NoteCursor();
  if (!commands_.clearAndDelete.ClearScreenQuestion()) {
    FullRepair();
    return;
  }
  // A picture taller than the screen may keep the rows that are not shown.
  std::optional<ClearScope> scope = ClearScope::Picture;
  if (commands_.files.View().Tall()) scope = commands_.clearAndDelete.ClearScopeQuestion();
  if (!scope) {
    FullRepair();
    return;
  }
  text_.ClearScreenDefault();
  text_.ResetPicture();
  if (*scope == ClearScope::Picture) commands_.files.NewPicture();
  status_.ShowCharSet();
  status_.ShowColour();
  screen_.SetCursor(1, 1);
  text_.SetLoopCursor(1, 1);
  text_.SnapshotLine(1);
}

void EditLoop::ClearColourCommand(int) {
  NoteCursor();
  const std::optional<std::string> notice = commands_.colours.ClearColourDialog();
  status_.DrawStatusRow();
  status_.ShowCharSet();
  status_.ShowColour();
  if (notice) NoticeUntilKey(*notice);
}

void EditLoop::CharSetCommand(int) {
  commands_.charSetChooser.CharSetChooser();
  status_.ShowCharSet();
}

void EditLoop::HelpCommand(int) {
  commands_.quickReference.QuickReference(commands_.files.Reading());
}

void EditLoop::DeleteFileCommand(int) {
  NoteCursor();
  commands_.clearAndDelete.DeleteFileDialog();
  FullRepair();
}

void EditLoop::QuitCommand(int) {
  NoteCursor();
  // Yes ends the program from inside, once unsaved changes are seen to.
  commands_.quitMenu.QuitDialog([this] { return MayLeavePicture(PictureLeaving::Quit); });
  FullRepair();
}

void EditLoop::LoadCommand(int) {
  NoteCursor();
  if (MayLeavePicture(PictureLeaving::Load)) commands_.files.LoadScreenFile(false);
  FullRepair();
  TellAboutLoad();
}

void EditLoop::TellAboutLoad() {
  std::string notice = commands_.files.TakeLoadNotice();
  const std::string hint = commands_.files.TakeReadingHint();
  if (notice.empty()) notice = hint;
  if (!notice.empty() && state_.MacroPlaying < 0) NoticeUntilKey(notice);
}

bool EditLoop::MayLeavePicture(PictureLeaving leaving) {
  if (!commands_.files.PictureChanged()) return true;
  switch (commands_.unsaved.Ask(leaving)) {
    case UnsavedAnswer::Back:
      return false;
    case UnsavedAnswer::Anyway:
      return true;
    case UnsavedAnswer::SaveFirst:
      break;
  }
  const SaveResult saved = commands_.files.SaveScreenFile();
  // What the save has to say (not saved, or not all of it) is seen before anything goes;
  // the user then decides again.
  if (!saved.notice.empty()) {
    NoticeUntilKey(saved.notice);
    return false;
  }
  // Cancelled, the changes are still unsaved.
  return !commands_.files.PictureChanged();
}

void EditLoop::OpenAtStart(const std::string& name, ImageAnswer answer) {
  NoteCursor();
  const LoadOutcome opened = commands_.files.LoadNamed(name, answer);
  FullRepair();
  commands_.undo.Reset();  // the picture opened is where undoing stops
  if (!opened.loaded) NoticeUntilKey("Cannot open " + name + ": " + opened.problem);
  TellAboutLoad();
}

void EditLoop::NoticeUntilKey(std::string_view text) {
  commands_.files.ShowNotice(FitStatusRow(std::string(text)));
  screen_.SetCursor(savedRow_, savedCol_);
  keyboard_.WaitKey();
  FullRepair();
}

void EditLoop::ViewCommand(int) {
  NoteCursor();
  commands_.files.LoadScreenFile(true);
  FullRepair();
}

void EditLoop::PutCursorBack(std::optional<UndoHistory::Place> place) {
  if (!place) return;
  text_.SetLoopCursor(place->row, place->col);
  screen_.SetCursor(place->row, place->col);
  status_.ShowPosition(place->row, place->col);
}

void EditLoop::SaveCommand(int) {
  NoteCursor();
  const SaveResult saved = commands_.files.SaveScreenFile();
  FullRepair();
  text_.ApplyCursorShape();
  // A thin cursor at the top of the cell until the next key read sets the shape again.
  screen_.SetCursorShape(kTopLineCursor);
  // What the save has to say stays on the status row until the next key.
  if (!saved.notice.empty() && state_.MacroPlaying < 0) NoticeUntilKey(saved.notice);
}

void EditLoop::PictureInfoCommand(int) {
  NoteCursor();
  ScreenFiles& files = commands_.files;
  const PictureInfoResult result = commands_.pictureInfo.PictureInfoWindow(
      files.Reading(), files.FileToReload(), files.View().Height());
  FullRepair();
  if (result.rows) ChangeHeight(*result.rows);
  if (result.reading) SwitchReading(*result.reading);
}

void EditLoop::ChangeHeight(int rows) {
  PictureView& view = commands_.files.View();
  rows = std::clamp(rows, PictureView::kRows, PictureStore::kMaxRows);
  view.WriteBack();
  PictureStore& store = view.Store();
  // Rows that hold something are cut off only when the user says so.
  // Blanks on black, or the blanks new rows are given, hold nothing.
  const ScreenCell blank{' ', static_cast<uint8_t>(state_.ClearAttr)};
  const int last = store.LastRowWith([blank](const ScreenCell& cell) {
    return cell != blank &&
           ((cell.ch != ' ' && cell.ch != 0 && cell.ch != 0xFF) || (cell.attr & 0x70) != 0);
  });
  if (rows < last) {
    const std::string question = "Rows " + std::to_string(rows + 1) + "-" + std::to_string(last) +
                                 " hold something: cut them off (y/N)? ";
    if (commands_.files.Ask(question) != 1) {
      FullRepair();
      return;
    }
  }
  store.Resize(rows, blank);
  view.ShowFrom(view.Top());
  if (text_.Row() > PictureView::kRows) text_.SetLoopCursor(PictureView::kRows, text_.Col());
  FullRepair();
  status_.ShowPosition(text_.Row(), text_.Col());
}

void EditLoop::SwitchReading(const AnsiReading& reading) {
  ScreenFiles& files = commands_.files;
  if (files.FileToReload().empty()) {
    files.SetReading(reading);
    return;
  }
  // Read again, the file replaces the picture: its changes are asked about first, and the
  // reading stays as it was if the user goes back.
  if (!MayLeavePicture(PictureLeaving::Reload)) {
    FullRepair();
    return;
  }
  files.SetReading(reading);
  const std::string name = files.FileToReload();
  const LoadOutcome outcome = files.ReloadLast();
  FullRepair();
  if (!outcome.loaded) {
    NoticeUntilKey("Cannot open " + name + ": " + outcome.problem + "; the reading is now " +
                   std::string(reading.name));
  } else {
    TellAboutLoad();
  }
}

void EditLoop::PaintFillCommand(int) {
  NoteCursor();
  ShowCommandNotice(commands_.paintFill.PaintFillCommand(savedRow_, savedCol_));
}

void EditLoop::GlobalCommand(int) {
  NoteCursor();
  ShowCommandNotice(commands_.global.GlobalCommand(savedRow_, savedCol_));
}

void EditLoop::ShowCommandNotice(const std::optional<std::string>& notice) {
  FullRepair();
  text_.ApplyCursorShape();
  if (notice && state_.MacroPlaying < 0) NoticeUntilKey(*notice);
}

void EditLoop::LearnCommand(int) {
  NoteCursor();
  commands_.recorder.ToggleLearnMode();
  FullRepair();
}

void EditLoop::TabSetupCommand(int) {
  NoteCursor();
  commands_.tabSetup.TabSetup();
  FullRepair();
}

void EditLoop::RulerCommand(int) {
  NoteCursor();
  commands_.ruler.ShowRuler();
  FullRepair();
}

void EditLoop::StartMacro(int n) {
  if (state_.LearnMode) return;
  macros_.PlayMacro = static_cast<int16_t>(n);
  playIndex_ = 0;
  playLength_ = macros_.MacroLength(n);
  state_.MacroPlaying = 1;
}

}  // namespace mosaikon
