/*
 * Builds the editor's objects around one screen, heap and keyboard, hands them to one another, and
 * brings them to a blank starting picture. Construction leaves the character set table empty, so
 * Startup has to run before the edit loop. The remaining methods gather the current state for a
 * front end: the palette, the area around the screen, and the bytes to rescue when the program
 * must end.
 */
#include "editor/application.h"

#include <string>

#include "files/sauce.h"

namespace mosaikon {

// Members are built in the order the class declares them, whatever the order here. paintFill_ is
// handed draw_ before draw_ is built, so its constructor may keep the reference but not use the
// object. options.reading must not be null, and what it points to must outlive the application,
// which holds a reference.
Application::Application(KeySource& keys, ShellRunner& shell, const StartOptions& options)
    : shell_(shell),
      reading_(*options.reading),
      picture_{std::nullopt, options.iceColours},
      keyboard_(keys),
      windows_(screen_, heap_),
      console_(screen_, keyboard_),
      prompts_(screen_, keyboard_, windows_, console_),
      cursor_(screen_, terminal_),
      status_(screen_, windows_, state_, sets_, &view_),
      text_(screen_, state_, status_, cursor_, view_),
      colours_(screen_, windows_, prompts_, state_, &keyboard_),
      clearAndDelete_(screen_, prompts_),
      charSetChooser_(screen_, windows_, keyboard_, state_, sets_),
      quickReference_(screen_, windows_, prompts_),
      images_(screen_, heap_),
      shellVisit_(screen_, windows_, cursor_, images_, shell_),
      quitMenu_(screen_, windows_, prompts_, cursor_, shellVisit_),
      files_(screen_, terminal_, prompts_, cursor_, windows_, heap_, images_, picture_, reading_,
             view_, options.stopLoads),
      pictureInfo_(screen_, windows_, keyboard_, picture_),
      unsaved_(screen_, prompts_),
      undo_(view_),
      blocks_(screen_, keyboard_, windows_, prompts_, state_, undo_, &view_),
      recorder_(macros_, state_, prompts_, status_, screen_),
      tabSetup_(screen_, windows_, keyboard_, text_.Stops()),
      ruler_(screen_, windows_, keyboard_),
      paintFill_(screen_, view_, draw_, keyboard_, prompts_, state_, sets_),
      global_(screen_, view_, keyboard_, prompts_, state_, sets_, colours_, blocks_),
      draw_(screen_, keyboard_, state_, view_),
      brushMenu_(screen_, keyboard_, windows_),
      loop_({colours_, clearAndDelete_, charSetChooser_, quickReference_, quitMenu_, files_,
             blocks_, recorder_, tabSetup_, ruler_, undo_, pictureInfo_, unsaved_, paintFill_,
             global_, draw_, brushMenu_},
            screen_, keyboard_, state_, sets_, status_, text_, macros_) {
  // Background in the high four bits, foreground 15 in the low four: colour 1 gives 31, or 0x1F.
  if (options.clearColour) state_.ClearAttr = static_cast<int16_t>(*options.clearColour * 16 + 15);
  files_.SetMenuFormat(options.saveFormat);
}

void Application::Startup() {
  text_.SetLoopCursor(1, 1);
  windows_.InitWindows(7, false, false);
  cursor_.ClearScreenPlain();
  terminal_.TerminalInit(7, 7, kPictureRows, kScreenCols);
  // Has to come before ShowCharSet, since status_ was given this table while it was still empty.
  sets_ = BuildCharSetTable();
  text_.ResetPicture();
  status_.ShowCharSet();
  status_.ShowColour();
  macros_.Empty();
  DefaultTabStops(text_.Stops());
  picture_.ShowOn(screen_);
  view_.TakeScreen();
  undo_.Reset();  // the blank start is where undoing stops
  files_.PictureKept();
}

// Built afresh on each call. The mirror flag counts only while draw mode is active, even if the
// option stays set.
PalettePanel Application::Palette() const {
  return BuildPalettePanel(state_, sets_, screen_.Video().iceColours,
                           {draw_.Label(), draw_.Lays(), loop_.Greeting(), draw_.SizeLabel(),
                            draw_.Active() && draw_.Options().mirror});
}

RowsBelow Application::RowsAround(int most, int mostRight) const {
  RowsBelow around = RowsBelowOf(view_, most, mostRight);
  // Only right of a narrow picture does the painter need to tell a window from the blank.
  if (around.shown >= kScreenCols) return around;
  for (int i = 1; i <= windows_.TopIndex(); ++i) {
    const WindowRecord& w = i == windows_.CurrentIndex() ? windows_.CurrentWindow()
                                                         : windows_.Table()[static_cast<size_t>(i)];
    // A zero size would put the block's last row or column before its first.
    if (!w.OnScreen() || w.saveWidth == 0 || w.saveHeight == 0) continue;
    // Both corners are inclusive: top 5 with saveHeight 4 covers rows 5 to 8.
    around.covered.push_back(Block{static_cast<int16_t>(w.top), static_cast<int16_t>(w.saveLeft),
                                   static_cast<int16_t>(w.top + w.saveHeight - 1),
                                   static_cast<int16_t>(w.saveLeft + w.saveWidth - 1)});
  }
  return around;
}

std::optional<Application::RescueBytes> Application::UnsavedPictureFile() {
  // Serves as the test for unsaved changes and also closes the windows; the image itself is used
  // only when the picture is exactly screen size.
  const std::optional<ScreenImage> image = UnsavedPicture();
  if (!image) return std::nullopt;
  if (!view_.Tall() && view_.Width() == kScreenCols)
    return RescueBytes{std::string(image->begin(), image->end()), false};
  const PictureStore& rows = view_.Current();
  if (rows.Width() > ScreenWriters::kMaxImageCols) {
    // Too wide for a screen image's record: ANSI reads back at any width.
    ScreenWriters& writers = files_.Writers();
    // The writers belong to files_ and are given a pointer into picture_, so it is taken away
    // again once the bytes are made.
    writers.SetRecord(picture_.record ? &*picture_.record : nullptr);
    std::string bytes = writers.AnsiFileBytes(rows.Grid(), false, picture_.IceColours());
    writers.SetRecord(nullptr);
    return RescueBytes{std::move(bytes), true, ".ans"};
  }
  // The record says how many rows there are (by its size) and keeps what the picture's said.
  return RescueBytes{WithSauce(rows.ImageBytes(), picture_.record.value_or(SauceRecord{}),
                               SauceFormat::BinaryImage, rows.Height(), rows.Width()),
                     true};
}

std::optional<ScreenImage> Application::UnsavedPicture() {
  // The image is built from the screen, so open windows must go first or they would end up in it.
  // They are closed even when nothing has changed and no image is returned.
  windows_.CloseAllWindows();
  if (!files_.PictureChanged()) return std::nullopt;
  ScreenImage image{};
  images_.BuildScreenImage(image);
  return image;
}

}  // namespace mosaikon
