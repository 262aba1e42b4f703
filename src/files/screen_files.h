#pragma once
#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/ansi_reading.h"
#include "files/picture_info.h"
#include "files/prompter.h"
#include "files/save_format.h"
#include "files/save_result.h"
#include "files/screen_image.h"
#include "files/screen_writers.h"
#include "files/terminal_state.h"
#include "files/text_cursor.h"
#include "picture/picture_view.h"
#include "screen/screen.h"
#include "windows/heap.h"
#include "windows/window_library.h"

namespace mosaikon {

class FileByteStream;
class ParkedPicture;
class StandardSigns;

// What loading a named file came to.
struct LoadOutcome {
  bool loaded = false;
  std::string problem;  // why not, in the system's words
};

// How a file of exactly 4000 bytes is read: as the user answers, or as decided beforehand.
enum class ImageAnswer { Ask, Image, Stream };

// The file a load read as a stream, kept to read it again under another reading or at
// another width.
struct LastLoad {
  std::string name;
  // The width it was asked to be read at; 0 when as the file says.
  int cols = 0;
};

// A save's name and answers, to save the same way again.
struct SaveChoice {
  std::string name;
  SaveFormat format = SaveFormat::Ansi;
  bool clear = false;
  bool colours = false;
};

// The load, view and save commands. The interpreters' state is the TerminalState, so each
// load goes on from where the previous one left it.
class ScreenFiles {
 public:
  // Where a view parks the picture while it shows another.
  static constexpr const char* kViewFile = "temp$.$$$";

  ScreenFiles(Screen& screen, TerminalState& terminal, Prompter& prompts, TextCursor& cursor,
              WindowLibrary& windows, Heap& heap, ScreenImages& images, PictureInfo& picture,
              const AnsiReading& reading, PictureView& view,
              const std::atomic<bool>* stopLoads = nullptr)
      : screen_(screen),
        terminal_(terminal),
        prompts_(prompts),
        cursor_(cursor),
        windows_(windows),
        images_(images),
        picture_(picture),
        reading_(&reading),
        stop_(stopLoads),
        view_(view),
        writers_(screen, heap, images) {}

  // Alt-L, or Alt-V with view set. True when a file was opened and shown.
  bool LoadScreenFile(bool view);
  // Loads the named file as Alt-L does once it has the name; the picture is cleared only
  // when the file opens. cols, when given, is the width to read it at (under a reading
  // whose pictures grow) instead of what the file says.
  LoadOutcome LoadNamed(const std::string& name, ImageAnswer answer, int cols = 0);
  // Saves as Alt-S does once it has its answers: clear is the clear-screen code of ANSI and
  // AVATAR, colours the array's attributes.
  SaveResult SaveNamed(const std::string& name, SaveFormat format, bool clear, bool colours);
  // The view notice on the status row, then one key.
  void ViewPause();
  // A viewed picture taller than the screen (or of another width: its first 80 columns),
  // shown a screen at a time: the arrows, PgUp, PgDn, Home and End move through it, any
  // other key ends the view.
  void ViewTall(const PictureStore& viewed);
  // Alt-S; nothing is written when a question is left or the key chooses no format.
  SaveResult SaveScreenFile();
  // What Enter takes at Alt-S's menu, its key shown as the answer; none: Enter leaves.
  void SetMenuFormat(std::optional<SaveFormat> format) { menuFormat_ = format; }
  // The last save that wrote its file, again with the same name and answers; Alt-S's
  // questions when there was none since the picture was loaded or cleared.
  SaveResult SaveAgain();
  const std::optional<SaveChoice>& LastSave() const { return lastSave_; }
  // To start the file with a clear-screen code.
  bool AskClearCode();
  // To write the attribute bytes of the array as well.
  bool AskSaveColors();

  // What the last load has to tell the user (a picture cut at the row limit); taking it
  // empties it.
  std::string TakeLoadNotice() { return std::exchange(loadNotice_, {}); }
  // After a load under the editor's own reading of a file that looks made for the standard
  // one, a line that says so, and under the standard reading of a file whose lines run past
  // the width it was read at; for the editor only. Taking it empties it.
  std::string TakeReadingHint() { return std::exchange(readingHint_, {}); }
  PictureView& View() { return view_; }
  // A yes/no question on the status row that only Y or y answers yes.
  bool Ask(std::string_view question) {
    return prompts_.AskYesNo(question, 2 + static_cast<int>(question.size()),
                             AnswerRule::YesKeyOnly);
  }
  // A notice on the status row, in the prompts' colour.
  void ShowNotice(std::string_view text) { prompts_.StatusPrompt(text); }
  // A cleared screen is a new picture, as at start-up: no record, no name to offer, no
  // changes to keep.
  void NewPicture() {
    picture_.record.reset();
    picture_.ShowOn(screen_);
    lastName_.clear();
    lastSave_.reset();
    lastLoad_ = {};
    view_.TakeScreen();
    PictureKept();
  }
  // The picture as it stands counts as kept: at start-up, and after each load and save.
  // A fingerprint stands for the picture kept, not a second copy of a large one.
  void PictureKept() { kept_ = view_.Fingerprint(); }
  // Whether the picture differs from the one last kept: changes a rescue must not lose.
  // Edited back to what it was, it counts as unchanged.
  bool PictureChanged() const { return view_.Fingerprint() != kept_; }

  // The name offered at the next save: the one last loaded or saved.
  const std::string& LastName() const { return lastName_; }

  // The reading of ANSI files from now on: loads, and the check of what a save reads back.
  const AnsiReading& Reading() const { return *reading_; }
  void SetReading(const AnsiReading& reading) { reading_ = &reading; }
  // The file last loaded as a stream (a view or a screen image does not count, nor one
  // since the screen was cleared): what a switch of reading reads again. Empty if none.
  const std::string& FileToReload() const { return lastLoad_.name; }
  // Loads that file again under the reading now in force, at cols columns when given (else
  // at the width it was last read at); the picture keeps the record it has now, edited or
  // not.
  LoadOutcome ReloadLast(int cols = 0);

  ScreenWriters& Writers() { return writers_; }

 private:
  // Draws an opened file (its picture part) as the load or the view shows it.
  void ShowFile(FileByteStream& stream, const std::string& name, ImageAnswer answer,
                ParkedPicture* kept, int cols);
  // After a load under the editor's own reading: says so when the file looks made for the
  // standard one; under the standard reading, when its lines run past the width the
  // picture was read at without a record or a choice that set it.
  void Hint(const StandardSigns& signs, bool record, bool widthChosen);

  Screen& screen_;
  TerminalState& terminal_;
  Prompter& prompts_;
  TextCursor& cursor_;
  WindowLibrary& windows_;
  ScreenImages& images_;
  PictureInfo& picture_;
  const AnsiReading* reading_;
  std::string lastName_;
  // A save again must not write over another file than the picture's: a load or a clear
  // forgets it.
  std::optional<SaveChoice> lastSave_;
  LastLoad lastLoad_;
  std::string loadNotice_;
  std::string readingHint_;
  // Loads end early once it is set: a signal that ends the program must not wait for the
  // rest of a long file.
  const std::atomic<bool>* stop_;
  PictureView& view_;
  PictureFingerprint kept_;
  ScreenWriters writers_;
  std::optional<SaveFormat> menuFormat_;
};

}  // namespace mosaikon
