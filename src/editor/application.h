#pragma once
#include <atomic>
#include <optional>

#include "blocks/block_commands.h"
#include "dialogs/char_set_chooser_page.h"
#include "dialogs/clear_and_delete.h"
#include "dialogs/colour_dialogs.h"
#include "dialogs/console.h"
#include "dialogs/picture_info_dialog.h"
#include "dialogs/prompt_row.h"
#include "dialogs/quick_reference_page.h"
#include "dialogs/quit_menu.h"
#include "dialogs/shell_runner.h"
#include "dialogs/shell_visit.h"
#include "dialogs/unsaved_question.h"
#include "editor/edit_loop.h"
#include "editor/macro_recorder.h"
#include "editor/macro_tables.h"
#include "editor/ruler.h"
#include "editor/status_row.h"
#include "editor/tab_setup.h"
#include "editor/text_editing.h"
#include "editor/undo_history.h"
#include "files/ansi_reading.h"
#include "files/picture_info.h"
#include "files/save_format.h"
#include "files/screen_files.h"
#include "files/screen_image.h"
#include "files/terminal_state.h"
#include "files/text_cursor.h"
#include "paint/global_commands.h"
#include "paint/paint_fill.h"
#include "paint/palette_panel.h"
#include "picture/picture_store.h"
#include "picture/picture_view.h"
#include "picture/rows_below.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "state/char_sets.h"
#include "state/editor_state.h"
#include "windows/heap.h"
#include "windows/window_library.h"

namespace mosaikon {

// Choices made before the editor starts (the environment, later the command line).
struct StartOptions {
  const AnsiReading* reading = &kMosaikonReading;
  // Blink bits shown as bright backgrounds, whatever a picture's record says.
  bool iceColours = false;
  // Set when the program is to end soon (a signal came): loads stop reading.
  const std::atomic<bool>* stopLoads = nullptr;
  // What Enter takes at the save menu (none: Enter chooses nothing, as ever).
  std::optional<SaveFormat> saveFormat = std::nullopt;
  // The background (0-7) of the default clear colour the picture starts in, as Alt-D sets it.
  std::optional<int> clearColour = std::nullopt;
};

// Where the editor's objects are built and wired together: one instance a run, no state
// outside it. The accessors are for the front ends and the tests.
class Application {
 public:
  Application(KeySource& keys, ShellRunner& shell, const StartOptions& options = {});

  // Start-up, in its fixed order.
  void Startup();
  // Opens a file named on the command line, after start-up; cols columns wide when given.
  void OpenAtStart(const std::string& name, ImageAnswer answer, int cols = 0) {
    loop_.OpenAtStart(name, answer, cols);
  }
  // Start-up's word (a settings line left aside) until the next key; after Startup.
  void NoticeAtStart(std::string_view text) { loop_.NoticeAtStart(text); }
  // The edit loop; leaves only by ProgramExit or InputClosed.
  [[noreturn]] void Run() { loop_.Run(); }
  // When the program must end without asking (a signal, the terminal gone): the picture
  // with every window closed, if it has changes that were never saved.
  std::optional<ScreenImage> UnsavedPicture();
  // The same as the bytes of a rescue file: the screen image, or for a picture of another
  // size than the screen every row as 2 bytes a cell with a record behind them; whether it
  // is of another size (tall).
  struct RescueBytes {
    std::string bytes;
    bool tall = false;
    // What the file is named with: a screen image's, or an ANSI file's for a picture wider
    // than a screen image's record can say.
    const char* extension = ".bin";
  };
  std::optional<RescueBytes> UnsavedPictureFile();

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Heap& heap() { return heap_; }
  WindowLibrary& windows() { return windows_; }
  EditorState& state() { return state_; }
  TerminalState& terminal() { return terminal_; }
  TextCursor& cursor() { return cursor_; }
  TextEditing& text() { return text_; }
  MacroTables& macros() { return macros_; }
  const CharSetTable& sets() const { return sets_; }
  EditLoop& loop() { return loop_; }
  PromptRow& prompts() { return prompts_; }
  Keyboard& keyboard() { return keyboard_; }
  StatusRow& status() { return status_; }
  ColourDialogs& colours() { return colours_; }
  ClearAndDelete& clearAndDelete() { return clearAndDelete_; }
  CharSetChooserPage& charSetChooser() { return charSetChooser_; }
  QuickReferencePage& quickReference() { return quickReference_; }
  ScreenImages& images() { return images_; }
  QuitMenu& quitMenu() { return quitMenu_; }
  ScreenFiles& files() { return files_; }
  BlockCommands& blocks() { return blocks_; }
  MacroRecorder& recorder() { return recorder_; }
  TabSetupPage& tabSetup() { return tabSetup_; }
  Ruler& ruler() { return ruler_; }
  UndoHistory& undo() { return undo_; }
  PictureInfo& picture() { return picture_; }
  // Every row of the picture, and the screen's view onto them.
  PictureView& view() { return view_; }
  PictureInfoDialog& pictureInfo() { return pictureInfo_; }
  UnsavedQuestion& unsaved() { return unsaved_; }
  PaintFill& paintFill() { return paintFill_; }
  DrawMode& draw() { return draw_; }
  GlobalCommands& global() { return global_; }
  // The reading in force (chosen at start, switched with Alt-E).
  const AnsiReading& reading() const { return files_.Reading(); }
  // The palette beside the picture as the drawing colour and the set stand now.
  PalettePanel Palette() const;
  // What a larger terminal shows around the screen (RowsBelowOf), with the areas the open
  // windows cover.
  RowsBelow RowsAround(int most, int mostRight) const;

 private:
  ShellRunner& shell_;
  const AnsiReading& reading_;
  PictureInfo picture_;
  Screen screen_;
  PictureStore rows_;
  PictureView view_{screen_, rows_};
  Keyboard keyboard_;
  Heap heap_;
  WindowLibrary windows_;
  Console console_;
  PromptRow prompts_;
  EditorState state_;
  TerminalState terminal_;
  TextCursor cursor_;
  CharSetTable sets_{};
  MacroTables macros_;
  StatusRow status_;
  TextEditing text_;
  ColourDialogs colours_;
  ClearAndDelete clearAndDelete_;
  CharSetChooserPage charSetChooser_;
  QuickReferencePage quickReference_;
  ScreenImages images_;
  ShellVisit shellVisit_;
  QuitMenu quitMenu_;
  ScreenFiles files_;
  PictureInfoDialog pictureInfo_;
  UnsavedQuestion unsaved_;
  UndoHistory undo_;
  BlockCommands blocks_;
  MacroRecorder recorder_;
  TabSetupPage tabSetup_;
  Ruler ruler_;
  PaintFill paintFill_;
  GlobalCommands global_;
  DrawMode draw_;
  BrushMenu brushMenu_;
  EditLoop loop_;
};

}  // namespace mosaikon
