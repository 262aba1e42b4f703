#include "editor/edit_loop.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

namespace mosaikon {

// The key table. Keys not listed are typed at the cursor (recorded while learning).
const EditLoop::Binding EditLoop::kBindings[] = {
    {key::Enter, key::Enter, true, &EditLoop::Enter},
    {key::Backspace, key::Backspace, true, &EditLoop::Backspace},
    {key::Tab, key::Tab, true, &EditLoop::Tab},
    {key::ShiftTab, key::ShiftTab, true, &EditLoop::BackTab},
    {key::Up, key::Up, true, &EditLoop::Up, true},
    {key::Down, key::Down, true, &EditLoop::Down, true},
    {key::Left, key::Left, true, &EditLoop::Left, true},
    {key::Right, key::Right, true, &EditLoop::Right, true},
    {key::Home, key::Home, true, &EditLoop::Home, true},
    {key::End, key::End, true, &EditLoop::End, true},
    {key::PgUp, key::PgUp, true, &EditLoop::PageUp, true},
    {key::PgDn, key::PgDn, true, &EditLoop::PageDown, true},
    {key::CtrlHome, key::CtrlHome, true, &EditLoop::FirstRow, true},
    {key::CtrlEnd, key::CtrlEnd, true, &EditLoop::LastRow, true},
    {key::Ins, key::Ins, true, &EditLoop::Insert},
    {key::Del, key::Del, true, &EditLoop::Delete},
    {key::F1, key::F10, false, &EditLoop::FunctionKey},
    {key::AltF1, key::AltF10, false, &EditLoop::SelectSet},
    {key::CtrlF1, key::CtrlF5, false, &EditLoop::SelectHighSet},
    {key::CtrlUp, key::CtrlUp, false, &EditLoop::ForeUp},
    {key::CtrlDown, key::CtrlDown, false, &EditLoop::ForeDown},
    {key::CtrlRight, key::CtrlRight, false, &EditLoop::BackUp},
    {key::CtrlLeft, key::CtrlLeft, false, &EditLoop::BackDown},
    {key::Alt1, key::Alt9, false, &EditLoop::PlayDigit},
    {key::Alt0, key::Alt0, false, &EditLoop::PlayZero},
    {key::AltEquals, key::AltEquals, false, &EditLoop::LearnCommand},
    {key::AltA, key::AltA, false, &EditLoop::ColourCommand},
    {key::AltB, key::AltB, false, &EditLoop::BlockCommand},
    {key::AltC, key::AltC, false, &EditLoop::ClearCommand},
    {key::AltD, key::AltD, false, &EditLoop::ClearColourCommand},
    {key::AltE, key::AltE, false, &EditLoop::PictureInfoCommand},
    {key::AltF, key::AltF, false, &EditLoop::CharSetCommand},
    {key::AltH, key::AltH, false, &EditLoop::HelpCommand},
    {key::AltI, key::AltI, true, &EditLoop::InsertLine},
    {key::AltK, key::AltK, false, &EditLoop::DeleteFileCommand},
    {key::AltL, key::AltL, false, &EditLoop::LoadCommand},
    {key::AltN, key::AltN, false, &EditLoop::RulerCommand},
    {key::AltR, key::AltR, true, &EditLoop::RestoreLine},
    {key::AltS, key::AltS, false, &EditLoop::SaveCommand},
    {key::AltT, key::AltT, false, &EditLoop::TabSetupCommand},
    {key::AltU, key::AltU, true, &EditLoop::TakeColour},
    {key::AltV, key::AltV, false, &EditLoop::ViewCommand},
    {key::AltX, key::AltX, false, &EditLoop::QuitCommand},
    {key::AltY, key::AltY, true, &EditLoop::DeleteLine},
    {key::AltP, key::AltP, false, &EditLoop::PaintFillCommand},
    {key::AltG, key::AltG, false, &EditLoop::GlobalCommand},
    {key::Esc, key::Esc, false, &EditLoop::Nothing},
    // Listed on the help page, but without a function.
    {key::AltJ, key::AltJ, false, &EditLoop::Nothing},
    {key::AltO, key::AltO, false, &EditLoop::Nothing},
    {key::AltQ, key::AltQ, false, &EditLoop::Nothing},
    {key::AltW, key::AltW, false, &EditLoop::Nothing},
    // Undo and redo; the redo key is one the help page listed without a function.
    {key::AltBackspace, key::AltBackspace, false, &EditLoop::Undo},
    {key::AltZ, key::AltZ, false, &EditLoop::Redo},
    // Never recorded: a macro replays keys, not the pointer.
    {key::Mouse, key::Mouse, false, &EditLoop::MouseCommand},
    {key::AltM, key::AltM, false, &EditLoop::DrawModeCommand},
    {key::ShiftF6, key::ShiftF8, false, &EditLoop::BrushOptionsKey},
    // Find, next, previous and go to only move the cursor and the view.
    {key::ShiftF1, key::ShiftF1, false, &EditLoop::FindCommand, true},
    {key::ShiftF2, key::ShiftF2, false, &EditLoop::FindNextCommand, true},
    {key::ShiftF3, key::ShiftF3, false, &EditLoop::FindPreviousCommand, true},
    {key::ShiftF4, key::ShiftF4, false, &EditLoop::GoToCommand, true},
    {key::ShiftF5, key::ShiftF5, false, &EditLoop::SaveAgainCommand},
};

std::span<const EditLoop::Binding> EditLoop::Bindings() {
  return kBindings;
}

const EditLoop::Binding* EditLoop::Find(KeyCode key) {
  // Looked up for every key, also each of a paste: indexed by the character of a key whose
  // scan code is 0, and by the scan code of one whose character is 0 (every key the table
  // names); a key with both is looked for in the table itself. The first row that takes a key
  // wins, as in a walk down the table.
  static const auto kIndex = [] {
    std::array<int8_t, 0x200> index;
    index.fill(-1);
    for (int i = static_cast<int>(std::size(kBindings)) - 1; i >= 0; --i) {
      const Binding& b = kBindings[i];
      const int step = b.first == b.last ? 1 : 0x100;
      for (int k = b.first; k <= b.last; k += step) {
        if (k < 0x100) index[static_cast<size_t>(k)] = static_cast<int8_t>(i);
        if ((k & 0xFF) == 0) index[static_cast<size_t>(0x100 + (k >> 8))] = static_cast<int8_t>(i);
      }
    }
    return index;
  }();
  int i = -1;
  if (key < 0x100) {
    i = kIndex[key];
  } else if ((key & 0xFF) == 0) {
    i = kIndex[0x100 + (key >> 8)];
  } else {
    const auto found =
        std::find_if(std::begin(kBindings), std::end(kBindings), [&](const Binding& b) {
          return key >= b.first && key <= b.last && (key - b.first) % 0x100 == 0;
        });
    if (found != std::end(kBindings)) return &*found;
  }
  return i < 0 ? nullptr : &kBindings[i];
}

const std::bitset<256>& EditLoop::TypedCharacters() {
  static const std::bitset<256> kTyped = [] {
    std::bitset<256> typed;
    for (KeyCode c = 1; c < typed.size(); ++c) typed[c] = Find(c) == nullptr;
    return typed;
  }();
  return kTyped;
}

void EditLoop::TypeWaitingCharacters() {
  // Macros, learning and draw mode take their keys one at a time.
  if (state_.MacroPlaying || state_.LearnMode || commands_.draw.Active()) return;
  std::array<KeyCode, 1024> keys;
  size_t taken = 0;
  while ((taken = keyboard_.TakeCharacters(keys, TypedCharacters())) > 0) {
    std::span<const KeyCode> run(keys.data(), taken);
    current_ = run.back();
    while (!run.empty()) {
      // The boundary Dispatch makes before each typed key; the keys after the first on a
      // row would find it made already.
      const UndoHistory::Place at{text_.Row(), text_.Col()};
      commands_.undo.BeforeKey(text_.Row(), at);
      run = run.subspan(text_.TypeOnRow(run));
    }
  }
}

void EditLoop::Run() {
  Greet();
  for (;;) Pass();
}

void EditLoop::Greet() {
  if (std::exchange(greeted_, true) || keyboard_.KeyReady()) return;
  NoteCursor();
  commands_.files.View().Settle();
  NoticeUntilKey("Alt-H keys \xFA Alt-X quit");
}

void EditLoop::Pass() {
  if (state_.MacroPlaying) {
    if (playIndex_ >= playLength_) {
      state_.MacroPlaying = false;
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
  // What the last key did is in the picture before the frame shows it.
  commands_.files.View().Settle();
  keyboard_.WaitKey();
  text_.ApplyCursorShape();
  const KeyCode key = keyboard_.GetKeyOrMouse();
  keyRead_ = true;
  Dispatch(key);
  // A paste: the characters after this one are typed as a run.
  if (key < TypedCharacters().size() && TypedCharacters()[key]) TypeWaitingCharacters();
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
  if (!state_.MacroPlaying) {
    const bool typed = binding == nullptr || binding->action == &EditLoop::FunctionKey;
    // Keys that only move the cursor or the view leave nothing for the next key to compare;
    // in draw mode the arrows draw.
    const UndoHistory::Place at{text_.Row(), text_.Col()};
    if (binding != nullptr && binding->movesOnly && !commands_.draw.Active()) {
      commands_.undo.BeforeMoveKey(at);
    } else {
      commands_.undo.BeforeKey(typed ? std::optional(text_.Row()) : std::nullopt, at);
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
  Framed([this] { commands_.blocks.BlockCommand(); });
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
  Framed([this] { commands_.clearAndDelete.DeleteFileDialog(); });
}

void EditLoop::QuitCommand(int) {
  // Yes ends the program from inside, once unsaved changes are seen to.
  Framed([this] {
    commands_.quitMenu.QuitDialog([this] { return MayLeavePicture(PictureLeaving::Quit); });
  });
}

void EditLoop::LoadCommand(int) {
  Framed([this] {
    if (MayLeavePicture(PictureLeaving::Load)) commands_.files.LoadScreenFile(false);
  });
  TellAboutLoad();
}

void EditLoop::TellAboutLoad() {
  std::string notice = commands_.files.TakeLoadNotice();
  const std::string hint = commands_.files.TakeReadingHint();
  if (notice.empty()) notice = hint;
  if (!notice.empty() && !state_.MacroPlaying) NoticeUntilKey(notice);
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

void EditLoop::OpenAtStart(const std::string& name, ImageAnswer answer, int cols) {
  const LoadOutcome opened = Framed([&] { return commands_.files.LoadNamed(name, answer, cols); });
  commands_.undo.Reset();  // the picture opened is where undoing stops
  if (!opened.loaded) NoticeUntilKey("Cannot open " + name + ": " + opened.problem);
  TellAboutLoad();
}

void EditLoop::NoticeUntilKey(std::string_view text) {
  commands_.files.ShowNotice(FitStatusRow(std::string(text)));
  screen_.SetCursor(savedRow_, savedCol_);
  keyboard_.WaitKeyPastRelease();
  FullRepair();
}

void EditLoop::ViewCommand(int) {
  Framed([this] { commands_.files.LoadScreenFile(true); });
}

void EditLoop::PutCursorBack(std::optional<UndoHistory::Place> place) {
  if (!place) return;
  text_.SetLoopCursor(place->row, place->col);
  screen_.SetCursor(place->row, place->col);
  status_.ShowPosition(place->row, place->col);
}

void EditLoop::SaveCommand(int) {
  const SaveResult saved = Framed([this] { return commands_.files.SaveScreenFile(); });
  text_.ApplyCursorShape();
  // A thin cursor at the top of the cell until the next key read sets the shape again.
  screen_.SetCursorShape(kTopLineCursor);
  TellAboutSave(saved);
}

void EditLoop::SaveAgainCommand(int) {
  // With nothing to ask, the status row is all the save draws over.
  const SaveResult saved = Framed([this] { return commands_.files.SaveAgain(); });
  text_.ApplyCursorShape();
  TellAboutSave(saved);
}

void EditLoop::TellAboutSave(const SaveResult& saved) {
  // What the save did stays on the status row until the next key.
  if (!saved.said.empty() && !state_.MacroPlaying) NoticeUntilKey(saved.said);
}

void EditLoop::PictureInfoCommand(int) {
  const PictureInfoResult result = Framed([this] {
    ScreenFiles& files = commands_.files;
    return commands_.pictureInfo.PictureInfoWindow(files.Reading(), files.FileToReload(),
                                                   files.View().Height(), files.View().Width());
  });
  if (result.rows) ChangeHeight(*result.rows);
  // A stream is read again at another width, as under another reading; any other picture
  // is made that wide.
  const bool stream = !commands_.files.FileToReload().empty();
  if (result.cols && !stream) ChangeWidth(*result.cols);
  const int readAt = result.cols && stream ? *result.cols : 0;
  if (result.reading || readAt != 0) {
    SwitchReading(result.reading ? *result.reading : commands_.files.Reading(), readAt);
  }
}

void EditLoop::ChangeWidth(int cols) {
  PictureView& view = commands_.files.View();
  cols = std::clamp(cols, 1, PictureStore::kMaxCols);
  // Columns that hold something are cut off only when the user says so.
  const ScreenCell blank{' ', static_cast<uint8_t>(state_.ClearAttr)};
  const int last = view.LastColHolding(blank);
  if (cols < last) {
    const std::string question = "Columns " + std::to_string(cols + 1) + "-" +
                                 std::to_string(last) + " hold something: cut them off (y/N)? ";
    if (!commands_.files.Ask(question)) {
      FullRepair();
      return;
    }
  }
  view.Reshape(view.Height(), cols, blank);
  if (text_.Col() > view.ShownCols()) text_.SetLoopCursor(text_.Row(), view.ShownCols());
  FullRepair();
  status_.ShowPosition(text_.Row(), text_.Col());
}

void EditLoop::ChangeHeight(int rows) {
  PictureView& view = commands_.files.View();
  rows = std::clamp(rows, kPictureRows, PictureStore::kMaxRows);
  // Rows that hold something are cut off only when the user says so.
  const ScreenCell blank{' ', static_cast<uint8_t>(state_.ClearAttr)};
  const int last = view.LastRowHolding(blank);
  if (rows < last) {
    const std::string question = "Rows " + std::to_string(rows + 1) + "-" + std::to_string(last) +
                                 " hold something: cut them off (y/N)? ";
    if (!commands_.files.Ask(question)) {
      FullRepair();
      return;
    }
  }
  view.Reshape(rows, view.Width(), blank);
  if (text_.Row() > kPictureRows) text_.SetLoopCursor(kPictureRows, text_.Col());
  FullRepair();
  status_.ShowPosition(text_.Row(), text_.Col());
}

void EditLoop::SwitchReading(const AnsiReading& reading, int cols) {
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
  const LoadOutcome outcome = files.ReloadLast(cols);
  FullRepair();
  if (!outcome.loaded) {
    NoticeUntilKey("Cannot open " + name + ": " + outcome.problem + "; the reading is now " +
                   std::string(reading.name));
  } else {
    TellAboutLoad();
  }
}

void EditLoop::PaintFillCommand(int) {
  // The command starts at the cursor noted.
  ShowCommandNotice(
      Framed([this] { return commands_.paintFill.PaintFillCommand(savedRow_, savedCol_); }));
}

void EditLoop::GlobalCommand(int) {
  ShowCommandNotice(
      Framed([this] { return commands_.global.GlobalCommand(savedRow_, savedCol_); }));
}

void EditLoop::ShowCommandNotice(const std::optional<std::string>& notice) {
  text_.ApplyCursorShape();
  if (notice && !state_.MacroPlaying) NoticeUntilKey(*notice);
}

void EditLoop::LearnCommand(int) {
  Framed([this] { commands_.recorder.ToggleLearnMode(); });
}

void EditLoop::TabSetupCommand(int) {
  Framed([this] { commands_.tabSetup.TabSetup(); });
}

void EditLoop::RulerCommand(int) {
  Framed([this] { commands_.ruler.ShowRuler(); });
}

void EditLoop::StartMacro(int n) {
  if (state_.LearnMode) return;
  macros_.PlayMacro = static_cast<int16_t>(n);
  playIndex_ = 0;
  playLength_ = macros_.MacroLength(n);
  state_.MacroPlaying = true;
}

}  // namespace mosaikon
