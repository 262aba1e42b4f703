#pragma once
#include "blocks/block_commands.h"
#include "dialogs/char_set_chooser_page.h"
#include "dialogs/clear_and_delete.h"
#include "dialogs/colour_dialogs.h"
#include "dialogs/picture_info_dialog.h"
#include "dialogs/quick_reference_page.h"
#include "dialogs/quit_menu.h"
#include "dialogs/unsaved_question.h"
#include "draw/brush_menu.h"
#include "draw/draw_mode.h"
#include "editor/macro_recorder.h"
#include "editor/ruler.h"
#include "editor/tab_setup.h"
#include "editor/undo_history.h"
#include "files/screen_files.h"
#include "paint/global_commands.h"
#include "paint/paint_fill.h"

namespace mosaikon {

// The commands the key table runs besides the editing keys. The application builds them;
// the edit loop only calls them.
struct EditCommands {
  ColourDialogs& colours;
  ClearAndDelete& clearAndDelete;
  CharSetChooserPage& charSetChooser;
  QuickReferencePage& quickReference;
  QuitMenu& quitMenu;
  ScreenFiles& files;
  BlockCommands& blocks;
  MacroRecorder& recorder;
  TabSetupPage& tabSetup;
  Ruler& ruler;
  UndoHistory& undo;
  PictureInfoDialog& pictureInfo;
  UnsavedQuestion& unsaved;
  PaintFill& paintFill;
  GlobalCommands& global;
  DrawMode& draw;
  BrushMenu& brushMenu;
};

}  // namespace mosaikon
