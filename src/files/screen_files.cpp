#include "files/screen_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "files/bounded_stream.h"
#include "files/byte_stream.h"
#include "files/parked_picture.h"
#include "files/picture_loading.h"
#include "files/read_back.h"
#include "files/sauce.h"
#include "files/standard_signs.h"

namespace mosaikon {

namespace {
// Where the cursor waits for the answer to the save menu; it is set by hand, so it has to be
// looked at again when the text of kSaveMenu changes.
constexpr int kMenuAnswerCol = 62;

constexpr const char kSaveMenu[] =
    "SAVE AS: [A]nsi, A[v]atar, A[s]cii, [B]inary, C[o]m, [C] Array ";

// The name of each form, as the save menu gives it.
std::string_view FormatName(SaveFormat format) {
  switch (format) {
    case SaveFormat::Ansi:
      return "ANSI";
    case SaveFormat::Avatar:
      return "AVATAR";
    case SaveFormat::Ascii:
      return "ASCII";
    case SaveFormat::Binary:
      return "Binary";
    case SaveFormat::Com:
      return "COM";
    case SaveFormat::Array:
      return "C array";
  }
  return {};
}

// 12345 as "12,345".
std::string Grouped(uintmax_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

// What the status row says of a save that wrote name: its form and size, then what the
// notice adds. A notice that starts by saying the file was saved goes on from there.
std::string SavedLine(const std::string& name, SaveFormat format, const std::string& notice) {
  struct stat st {};
  const std::string size =
      stat(name.c_str(), &st) == 0
          ? Grouped(static_cast<uintmax_t>(st.st_size)) + (st.st_size == 1 ? " byte" : " bytes")
          : "";
  const std::string form(FormatName(format));
  const std::string what = size.empty() ? form : form + ", " + size;
  std::string rest;
  if (!notice.empty()) {
    const std::string named = "Saved " + name;
    if (notice.rfind(named + ";", 0) == 0) {
      rest = notice.substr(named.size());
    } else if (notice.rfind("Saved;", 0) == 0) {
      rest = notice.substr(5);
    } else if (notice.rfind("Saved", 0) == 0) {
      return notice;  // it says what was saved in its own way
    } else {
      rest = "; " + notice;
    }
  }
  // The longest that fits: the name just typed goes first, then the form chosen; what the
  // notice says goes last.
  const std::string lines[] = {"Saved " + name + ": " + what + rest, "Saved: " + what + rest,
                               "Saved: " + (size.empty() ? form : size) + rest};
  for (const std::string& line : lines) {
    if (FitStatusRow(line) == line) return line;
  }
  return notice.empty() ? FitStatusRow(lines[0]) : notice;
}

// Which part of the picture one screen holds: its rows, and its columns when it is wider or
// narrower than the screen.
std::string ScreenOnlyNotice(const PictureView& view) {
  const auto span = [](int first, int last, int of) {
    return std::to_string(first) + "-" + std::to_string(last) + " of " + std::to_string(of);
  };
  std::string notice = "Saved the screen only:";
  if (view.Tall()) {
    notice += " rows " + span(view.Top(), view.Top() + kPictureRows - 1, view.Height());
  }
  if (view.Width() != kScreenCols) {
    notice += std::string(view.Tall() ? "," : "") + " columns " +
              span(view.Left(), view.Left() + view.ShownCols() - 1, view.Width());
  }
  return notice;
}

// What Enter takes at the save menu, said after the menu in its own manner.
std::string EnterChoice(SaveFormat format) {
  constexpr std::array<const char*, 6> kNames = {"Ansi",   "Avatar", "Ascii",
                                                 "Binary", "Com",    "Array"};
  return std::string("[Enter] ") + kNames[static_cast<size_t>(format)];
}
}  // namespace

bool ScreenFiles::LoadScreenFile(bool view) {
  std::optional<ParkedPicture> kept;
  if (view) kept.emplace(images_, kViewFile);
  const std::string name = prompts_.AskFileName({});
  if (name.empty()) return false;
  FileByteStream stream;
  stream.StopWhen(stop_);
  if (!stream.Open(name)) return false;
  ShowFile(stream, name, ImageAnswer::Ask, kept ? &*kept : nullptr, 0);
  return true;
}

LoadOutcome ScreenFiles::LoadNamed(const std::string& name, ImageAnswer answer, int cols) {
  FileByteStream stream;
  stream.StopWhen(stop_);
  if (!stream.Open(name)) return {false, stream.Problem()};
  ShowFile(stream, name, answer, nullptr, cols);
  return {true, {}};
}

void ScreenFiles::ShowFile(FileByteStream& stream, const std::string& name, ImageAnswer answer,
                           ParkedPicture* kept, int asked) {
  // A record at the end is kept with the picture and never drawn.
  SauceSplit split = ReadSauce(name, static_cast<uint64_t>(stream.Length()));
  const int cols = LoadWidth(*reading_, split.record, name, asked);
  cursor_.ClearScreenPlain();
  // A view draws into a picture of its own: the one being edited stays as it is.
  PictureStore viewed;
  PictureStore& into = kept != nullptr ? viewed : view_.Store();
  bool whole = true;
  const bool rowsImage = TallImage(*reading_, name, split.pictureBytes, cols,
                                   split.record && split.record->dataType == kBinaryTextType);
  const bool image = !rowsImage && split.pictureBytes == kScreenImageBytes &&
                     (answer == ImageAnswer::Ask
                          ? prompts_.AskYesNo("Is this a Binary File? ", 25, AnswerRule::YesKeyOnly)
                          : answer == ImageAnswer::Image);
  if (image) {
    stream.Close();
    images_.ReadScreenImage(name);
    into.Reset();
    std::copy_n(screen_.Cells().begin(), kPictureCells, into.Row(1).begin());
    if (kept == nullptr) lastLoad_ = {};
  } else if (rowsImage) {
    into.Reset(PictureStore::kBlank, cols);
    if (kept == nullptr) lastLoad_ = {};
    whole = ReadTallImage(stream, split.pictureBytes, into);
    stream.Close();
  } else {
    BoundedByteStream picture = PictureStream(stream, split.pictureBytes, *reading_, name);
    StandardSigns signs(picture);
    whole = DrawStreamPicture({screen_, terminal_, *reading_}, signs, name,
                              split.record ? split.record->RowsUpTo(PictureStore::kMaxRows) : 0,
                              cols, into);
    if (kept == nullptr && split.record && split.record->Rows() > PictureStore::kMaxRows) {
      loadNotice_ =
          FitStatusRow(name + ": its record's height of " + std::to_string(split.record->Rows()) +
                       " rows was left aside; the rows drawn decide.");
    }
    if (kept == nullptr) {
      lastLoad_ = {name, asked};
      // A width asked for or said by the record is not second-guessed from the lines.
      Hint(signs, split.record.has_value(),
           asked != 0 || (split.record && split.record->Cols() > 0));
    }
    // A tall picture may leave the position below the screen; the text cursor stays on it.
    if (terminal_.row > terminal_.bottom) {
      terminal_.row = terminal_.bottom;
      screen_.SetCursor(terminal_.row, terminal_.col);
    }
    stream.Close();
  }
  if (!whole) {
    loadNotice_ = FitStatusRow(name + " is taller than " + std::to_string(PictureStore::kMaxRows) +
                               " rows: only its first " + std::to_string(PictureStore::kMaxRows) +
                               " were loaded.");
  }

  if (kept) {
    // The viewed picture is shown as its record says, the edited one as before, whichever
    // way the view ends.
    struct ShowEditedAgain {
      const PictureInfo& picture;
      Screen& screen;
      ~ShowEditedAgain() { picture.ShowOn(screen); }
    } again{picture_, screen_};
    PictureInfo{.record = split.record, .iceAlways = picture_.iceAlways}.ShowOn(screen_);
    if (viewed.Height() > kPictureRows || viewed.Width() != kScreenCols) {
      ViewTall(viewed);
    } else {
      ViewPause();
    }
    kept->Restore();
    return;
  }
  view_.ShowFromTop();
  picture_.record = std::move(split.record);
  picture_.ShowOn(screen_);
  lastName_ = name;
  lastSave_.reset();
  PictureKept();
}

void ScreenFiles::Hint(const StandardSigns& signs, bool record, bool widthChosen) {
  readingHint_.clear();
  if (reading_->name == kStandardReading.name) {
    // A width is not guessed from the lines: the user is told how to read them wider.
    const int lines = signs.LinesWidth();
    if (!widthChosen && lines > view_.Store().Width()) {
      readingHint_ = "Lines of " + std::to_string(lines) + " columns: Alt-E Columns reads it wider";
    }
    return;
  }
  // The file read again as the standard reading reads it shows what the signs miss.
  if (stop_ != nullptr && *stop_) return;
  const std::optional<PictureStore> standard = LoadBack(lastLoad_.name, kStandardReading, stop_);
  const ConstCellGrid standardRows = standard ? standard->Grid() : ConstCellGrid{};
  readingHint_ =
      StandardReadingHint(signs, record, view_.Store().Grid(), standard ? &standardRows : nullptr);
}

LoadOutcome ScreenFiles::ReloadLast(int cols) {
  if (lastLoad_.name.empty()) return {false, "no file was loaded"};
  std::optional<SauceRecord> record = picture_.record;
  const std::string name = lastLoad_.name;
  LoadOutcome outcome = LoadNamed(name, ImageAnswer::Stream, cols != 0 ? cols : lastLoad_.cols);
  if (outcome.loaded) {
    picture_.record = std::move(record);
    picture_.ShowOn(screen_);
  }
  return outcome;
}

void ScreenFiles::ViewPause() {
  screen_.SetCursorShape(kHiddenCursor);
  windows_.SetWindowTextAttr(kPromptAttr);
  screen_.FillRect(kPromptRow, 1, 1, kScreenCols, kPromptAttr, ' ');
  screen_.PutTextCentered(kPromptRow, 1, kScreenCols, kPromptAttr,
                          "Viewing Screen: Press any key to continue.");
  prompts_.ReadKeyChar();
}

namespace {

// Where the view of a picture stands, for the status row; a wider picture's says the
// columns too, kept to the screen's width.
std::string ViewingNotice(const PictureStore& viewed, int top, int left) {
  const std::string keys = ": arrows, PgUp, PgDn, Home, End; other keys end.";
  const std::string rows = std::to_string(top) + "-" + std::to_string(top + kPictureRows - 1);
  if (viewed.Width() <= kScreenCols)
    return "Viewing " + rows + " of " + std::to_string(viewed.Height()) + keys;
  const std::string cols = std::to_string(left) + "-" + std::to_string(left + kScreenCols - 1);
  const std::string width = std::to_string(viewed.Width());
  if (viewed.Height() <= kPictureRows)
    return "Viewing columns " + cols + " of " + width + ": Left, Right, Home, End; other keys end.";
  const std::string place =
      rows + "/" + std::to_string(viewed.Height()) + " x " + cols + "/" + width;
  const std::string text = "Viewing " + place + keys;
  return text.size() <= static_cast<size_t>(kScreenCols) ? text : place + keys;
}

}  // namespace

void ScreenFiles::ViewTall(const PictureStore& viewed) {
  screen_.SetCursorShape(kHiddenCursor);
  const int lastTop = viewed.Height() - kPictureRows + 1;
  // A wider picture's view moves sideways too: Home and End go to its corners.
  const int lastLeft = std::max(1, viewed.Width() - kScreenCols + 1);
  int top = 1;
  int left = 1;
  const auto cols = static_cast<size_t>(std::min(kScreenCols, viewed.Width()));
  for (;;) {
    for (int r = 0; r < kPictureRows; ++r) {
      const auto to = screen_.Cells().begin() + static_cast<std::ptrdiff_t>(r) * kScreenCols;
      std::copy_n(viewed.Row(top + r).begin() + left - 1, cols, to);
      // Right of a narrower picture: nothing of it.
      std::fill(to + static_cast<std::ptrdiff_t>(cols), to + kScreenCols, PictureStore::kBlank);
    }
    windows_.SetWindowTextAttr(kPromptAttr);
    screen_.FillRect(kPromptRow, 1, 1, kScreenCols, kPromptAttr, ' ');
    screen_.PutTextCentered(kPromptRow, 1, kScreenCols, kPromptAttr,
                            ViewingNotice(viewed, top, left));
    switch (prompts_.ReadKey()) {
      // On a picture of the screen's width they end the view, as other keys do.
      case key::Left:
        if (lastLeft == 1) return;
        left = std::max(1, left - 1);
        break;
      case key::Right:
        if (lastLeft == 1) return;
        left = std::min(lastLeft, left + 1);
        break;
      case key::Up:
        top = std::max(1, top - 1);
        break;
      case key::Down:
        top = std::min(lastTop, top + 1);
        break;
      case key::PgUp:
        top = std::max(1, top - kPictureRows);
        break;
      case key::PgDn:
        top = std::min(lastTop, top + kPictureRows);
        break;
      case key::Home:
        top = 1;
        left = 1;
        break;
      case key::End:
        top = lastTop;
        left = lastLeft;
        break;
      default:
        return;
    }
  }
}

bool ScreenFiles::AskClearCode() {
  return prompts_.AskYesNo("Do you want save a 'CLEAR SCREEN' code in this file (Y/n):  ", 62,
                           AnswerRule::YesOrEnter);
}

bool ScreenFiles::AskSaveColors() {
  return prompts_.AskYesNo("You you wish to save the color attributes (Y/n):  ", 51,
                           AnswerRule::YesOrEnter);
}

SaveResult ScreenFiles::SaveScreenFile() {
  const std::string name = prompts_.AskFileName(lastName_);
  if (name.empty()) return {};

  prompts_.StatusPrompt(kSaveMenu);
  screen_.SetCursorShape(kHiddenCursor);
  screen_.SetCursor(kPromptRow, kMenuAnswerCol);
  if (menuFormat_) {
    screen_.PutText(kPromptRow, 2 + static_cast<int>(sizeof kSaveMenu - 1), kPromptAttr,
                    EnterChoice(*menuFormat_));
  }
  const uint8_t key = prompts_.ReadKeyChar();
  const std::optional<SaveFormat> format = key == '\r' ? menuFormat_ : SaveFormatOfKey(key);
  if (!format) {
    screen_.SetCursorShape(0);
    return {};  // nothing is written
  }
  bool clear = false;
  bool colours = false;
  if (*format == SaveFormat::Ansi || *format == SaveFormat::Avatar) clear = AskClearCode();
  if (*format == SaveFormat::Array) colours = AskSaveColors();
  SaveResult result = SaveNamed(name, *format, clear, colours);
  screen_.SetCursorShape(0);
  return result;
}

SaveResult ScreenFiles::SaveAgain() {
  if (!lastSave_) return SaveScreenFile();
  const SaveChoice again = *lastSave_;
  return SaveNamed(again.name, again.format, again.clear, again.colours);
}

SaveResult ScreenFiles::SaveNamed(const std::string& name, SaveFormat format, bool clear,
                                  bool colours) {
  // The record goes with the picture into the formats that carry one.
  writers_.SetRecord(picture_.record ? &*picture_.record : nullptr);
  // Every row of the picture, the screen's as they stand.
  const ConstCellGrid rows = view_.Current().Grid();
  SaveOutcome saved;
  switch (format) {
    case SaveFormat::Ansi:
      saved = writers_.WriteAnsiFile(rows, name, clear, picture_.IceColours());
      break;
    case SaveFormat::Avatar:
      saved = writers_.WriteAvatarFile(rows, name, clear);
      break;
    case SaveFormat::Ascii:
      saved = writers_.WriteAsciiFile(rows, name);
      break;
    case SaveFormat::Binary:
      saved = writers_.WriteImageFile(rows, name);
      break;
    case SaveFormat::Com:
      saved = writers_.WriteComFile(name);
      break;
    case SaveFormat::Array:
      saved = writers_.WriteArrayFile(name, colours);
      break;
  }
  writers_.SetRecord(nullptr);
  SaveResult result{.written = saved.written, .problem = saved.problem, .notice = {}, .said = {}};
  if (saved.written) {
    lastName_ = name;
    lastSave_ = SaveChoice{name, format, clear, colours};
    PictureKept();
    if (format == SaveFormat::Ansi || format == SaveFormat::Avatar) {
      // Read back as a load of that name would read it, to say what will not come back.
      const ReadBackCheck back = CheckReadBack(name, rows, *reading_, picture_.IceColours());
      result.cellsDiffering = back.cells;
      result.notice = back.notice;
    }
    // The editor's own reading takes any screen image as one screen: only the standard
    // reading reads a picture of another size back from one.
    if (format == SaveFormat::Binary && (view_.Tall() || view_.Width() != kScreenCols) &&
        !reading_->rowsBelowBottom) {
      result.notice = FitStatusRow("Saved " + name + "; its " + std::to_string(view_.Height()) +
                                   " rows load back whole under --read=standard only");
    }
    if ((format == SaveFormat::Com || format == SaveFormat::Array) &&
        (view_.Tall() || view_.Width() != kScreenCols)) {
      result.notice = FitStatusRow(ScreenOnlyNotice(view_) +
                                   (format == SaveFormat::Com ? "; a .COM file holds one screen."
                                                              : "; the array holds one screen."));
    }
  }
  // Whoever leaves now must not believe the picture is safe when it is not.
  if (!saved.problem.empty()) {
    result.notice = FitStatusRow(saved.written ? "Saved " + name + ", but " + saved.problem
                                               : "NOT SAVED: " + name + ": " + saved.problem);
  }
  result.said = saved.written && saved.problem.empty() ? SavedLine(name, format, result.notice)
                                                       : result.notice;
  return result;
}

}  // namespace mosaikon
