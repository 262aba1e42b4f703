#pragma once
#include <bitset>
#include <span>
#include <type_traits>

#include "dialogs/find_prompts.h"
#include "editor/edit_commands.h"
#include "editor/macro_tables.h"
#include "editor/status_row.h"
#include "editor/text_editing.h"
#include "editor/undo_history.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/char_sets.h"
#include "state/editor_state.h"

namespace mosaikon {

// One key per pass, from the keyboard or a playing macro, dispatched by the key table.
class EditLoop {
 public:
  EditLoop(EditCommands commands, Screen& screen, Keyboard& keyboard, EditorState& state,
           const CharSetTable& sets, StatusRow& status, TextEditing& text, MacroTables& macros)
      : commands_(commands),
        screen_(screen),
        keyboard_(keyboard),
        state_(state),
        sets_(sets),
        status_(status),
        text_(text),
        macros_(macros),
        findPrompts_(screen, keyboard, sets, state) {}

  // Opens a file named at start as Alt-L would once it has the name; one that cannot be
  // read leaves the blank picture and says why on the status row until the next key.
  void OpenAtStart(const std::string& name, ImageAnswer answer, int cols = 0);
  // What start-up has to say (a settings line left aside), on the status row until the
  // next key.
  void NoticeAtStart(std::string_view text) {
    NoteCursor();
    NoticeUntilKey(text);
  }

  // Runs until the program ends (ProgramExit) or the input closes (InputClosed). Until the
  // first key, the status row says how to get help and how to leave.
  [[noreturn]] void Run();
  // Until the first key is read: the palette of a wide terminal says the same, whatever the
  // status row says (a load's word, mostly).
  bool Greeting() const { return !keyRead_; }
  void Pass();
  void Dispatch(KeyCode key);

  // A row of the key table: keys first..last (scan codes one apart), the action gets the
  // key's place in that run.
  struct Binding {
    KeyCode first;
    KeyCode last;
    bool recorded;
    void (EditLoop::*action)(int index);
    // Only moves the cursor or the view: the next key has nothing to compare for undo.
    bool movesOnly = false;
  };
  // The key table, in its order.
  static std::span<const Binding> Bindings();
  // The first row of the table that takes key, or none.
  static const Binding* Find(KeyCode key);

 private:
  // The characters the key table leaves to be typed.
  static const std::bitset<256>& TypedCharacters();
  // After a typed character: the characters typed after it that are waiting already, as a
  // run, with what Dispatch does for each and the status row shown once at the end.
  void TypeWaitingCharacters();
  void NoteCursor();
  // The first time, with no key waiting: the keys for help and for leaving on the status
  // row until the first key, which then acts as always.
  void Greet();
  bool greeted_ = false;
  bool keyRead_ = false;
  // text on the status row until the next key, which then acts as always.
  void NoticeUntilKey(std::string_view text);
  void FullRepair();
  // A command that draws over the screen: the cursor noted before it, the status row and
  // the cursor put back after it. Gives what the command gives.
  template <class Command>
  auto Framed(Command&& command) {
    NoteCursor();
    if constexpr (std::is_void_v<std::invoke_result_t<Command>>) {
      command();
      FullRepair();
    } else {
      auto result = command();
      FullRepair();
      return result;
    }
  }
  // What the last load has to say (a picture cut short, else a hint at the reading), on
  // the status row until the next key.
  void TellAboutLoad();
  // The position and the colour sample as they are now, whatever the last key did.
  void ShowCursorAndColour();
  // Whether the picture may be left or replaced: it has no unsaved changes, or the user
  // saved them (and the save had nothing to say) or chose to go on without.
  bool MayLeavePicture(PictureLeaving leaving);

  void Type(int) { text_.TypeKey(current_); }
  // The brushes lay the character of key n of the set in use.
  void BrushFromSetKey(int n) {
    commands_.draw.SetBrushChar(CharOf(FunctionKeyChar(sets_, state_.CurrentSet, n)));
  }
  void FunctionKey(int n) {
    const KeyCode ch = FunctionKeyChar(sets_, state_.CurrentSet, n);
    commands_.draw.SetBrushChar(CharOf(ch));  // the character the brushes lay
    Dispatch(ch);
  }
  void SelectSet(int set);
  void SelectHighSet(int n) { SelectSet(10 + n); }
  void Enter(int) { text_.NewLine(); }
  void Backspace(int) { text_.EraseLeft(); }
  void Tab(int) { text_.Tab(); }
  void BackTab(int) { text_.BackTab(); }
  void Up(int) { text_.MoveUp(); }
  void Down(int) { text_.MoveDown(); }
  void Left(int) { text_.MoveLeft(); }
  void Right(int) { text_.MoveRight(); }
  void Home(int) { text_.MoveHome(); }
  void End(int) { text_.MoveEnd(); }
  void PageUp(int) { text_.MovePageUp(); }
  void PageDown(int) { text_.MovePageDown(); }
  void FirstRow(int) { text_.MoveFirstRow(); }
  void LastRow(int) { text_.MoveLastRow(); }
  void Insert(int) { text_.ToggleInsert(); }
  void Delete(int) { text_.DeleteChar(); }
  void ForeUp(int) { text_.StepForeground(true); }
  void ForeDown(int) { text_.StepForeground(false); }
  void BackUp(int) { text_.StepBackground(true); }
  void BackDown(int) { text_.StepBackground(false); }
  void InsertLine(int) { text_.InsertLine(); }
  void DeleteLine(int) { text_.DeleteLine(); }
  void RestoreLine(int) { text_.RestoreCurrentLine(); }
  void TakeColour(int) { text_.TakeColourUnderCursor(); }
  // Commands that open dialogs or prompts.
  void ColourCommand(int);
  void BlockCommand(int);
  void ClearCommand(int);
  void ClearColourCommand(int);
  void CharSetCommand(int);
  void HelpCommand(int);
  void DeleteFileCommand(int);
  void QuitCommand(int);
  void LoadCommand(int);
  void ViewCommand(int);
  void SaveCommand(int);
  void LearnCommand(int);
  void TabSetupCommand(int);
  void RulerCommand(int);
  // Alt-1 ... Alt-9 play macros 1-9, Alt-0 macro 0.
  void PlayDigit(int index) { StartMacro(index + 1); }
  void PlayZero(int) { StartMacro(0); }
  void StartMacro(int n);
  void Undo(int) { PutCursorBack(commands_.undo.Undo()); }
  void Redo(int) { PutCursorBack(commands_.undo.Redo()); }
  void PutCursorBack(std::optional<UndoHistory::Place> place);
  void PictureInfoCommand(int);
  // The picture made rows high (new rows in the clear colour), asking first before rows
  // that hold something go.
  void ChangeHeight(int rows);
  // The same for the width: new columns in the clear colour, asking first before columns
  // that hold something go.
  void ChangeWidth(int cols);
  // The reading from now on; the file last loaded is read again under it, at cols columns
  // when given.
  void SwitchReading(const AnsiReading& reading, int cols = 0);
  void PaintFillCommand(int);
  void GlobalCommand(int);
  // After a command that changed the picture, its status row back: what it did.
  void ShowCommandNotice(const std::optional<std::string>& notice);
  // A mouse report (edit_loop_mouse.cpp).
  void MouseCommand(int);
  void StatusRowClick(int col);
  // A click right of the picture, where a wide terminal shows the palette.
  void PaletteClick(int row, int col);
  void DragBlock(const MouseEvent& press);
  // Alt-M: the brush menu; and the keys draw mode takes before the key table.
  void DrawModeCommand(int);
  // Shift-F6 and Shift-F7: the sized brushes smaller and larger; Shift-F8 mirror drawing.
  void BrushOptionsKey(int);
  bool DrawKey(KeyCode key);
  // Find and go to (edit_loop_find.cpp). Next and previous ask for a text first when
  // none was given yet.
  void FindCommand(int);
  void FindNextCommand(int);
  void FindPreviousCommand(int);
  void GoToCommand(int);
  // The text last asked for, from the cursor (its cell, or beyond it) the given way; the
  // cursor lands on the match, the status row says when it wrapped or found nothing.
  void FindFromCursor(SearchWay way, SearchStart from);
  // Shift-F5: the last save again, or Alt-S's questions when there was none.
  void SaveAgainCommand(int);
  // After a save: what it did, until the next key.
  void TellAboutSave(const SaveResult& saved);
  // Keys the table lists that have no action (yet): they must not be typed.
  void Nothing(int) {}

  static const Binding kBindings[];

  EditCommands commands_;
  Screen& screen_;
  Keyboard& keyboard_;
  EditorState& state_;
  const CharSetTable& sets_;
  StatusRow& status_;
  TextEditing& text_;
  MacroTables& macros_;
  FindPrompts findPrompts_;
  FindQuery lastFind_;
  KeyCode current_ = 0;
  int playIndex_ = 0;
  int playLength_ = 0;
  int savedRow_ = 1;
  int savedCol_ = 1;
  // The view's top row and left column at the last draw-mode key.
  int drawTop_ = 1;
  int drawLeft_ = 1;
};

}  // namespace mosaikon
