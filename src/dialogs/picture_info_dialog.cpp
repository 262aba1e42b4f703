/*
 * Shows and edits the picture's record, its iCE flag, the ANSI reading and the picture's size in
 * one window. PictureInfoWindow copies the present values into a Form, and its key loop changes
 * only that copy, redrawing all fields before each key. After Enter the title, author, group and
 * iCE flag are written to the picture here, while a new reading, height or width is only reported
 * in the result for the caller to carry out. Any other way out leaves the picture untouched.
 */
#include "dialogs/picture_info_dialog.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string_view>

namespace mosaikon {

namespace {
constexpr uint8_t kHeight = 13, kWidth = 64;
constexpr uint16_t kBoxAttr = 0x1F, kFrameAttr = 0x1E, kTitleAttr = 0x1E;
constexpr uint16_t kFieldAttr = 0x0F, kCurrentAttr = 0x70;
constexpr uint16_t kSingleLine = 1;
constexpr uint16_t kDialogId = 1;
constexpr uint8_t kLabelCol = 3, kFieldCol = 16;

struct FieldRow {
  uint8_t row;
  std::string_view label;
  size_t length;  // 0: the iCE switch
};
// The index here is also the field number in the key loop. The three texts have to stay first and
// in this order, since the texts arrays in Draw and PictureInfoWindow are indexed by the same
// number.
constexpr std::array<FieldRow, 4> kFields = {{
    {3, "Title:", SauceRecord::kTitleLength},
    {4, "Author:", SauceRecord::kAuthorLength},
    {5, "Group:", SauceRecord::kGroupLength},
    {6, "iCE colours:", 0},
}};
constexpr size_t kIceField = 3;
// Below the record's fields: the reading, then what switching it does.
constexpr int kReadingField = 4;
// The note about switching takes the row below, 10, which leaves 11 for the help line.
constexpr uint8_t kReadingRow = 9;
// The height: beside the date, after the reading in the order of the fields.
constexpr int kRowsField = 5;
constexpr uint8_t kRowsRow = 7, kRowsLabelCol = 34, kRowsCol = 40;
// Five digits stop at 99999, so std::stoi on the finished text cannot overflow.
constexpr size_t kRowsLength = 5;
// The width: right of the height, reached from it by Right and left by Left; Up and Down
// go on from it as from the height.
constexpr int kColsField = 6;
constexpr uint8_t kColsLabelCol = 47, kColsCol = 56;
constexpr size_t kColsLength = 4;
// Counts the fields that Up and Down step through, 0 to 5. The width, 6, lies outside that ring.
constexpr int kFieldCount = 6;
constexpr uint8_t kHelpRow = 11;
}  // namespace

// Uses local time, so near midnight the day can differ from the UTC one.
std::string TodayAsSauceDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

// Draws the reading's button and, one row lower, a note that depends on whether the choice in the
// form differs by name from the reading in force.
void PictureInfoDialog::DrawReading(const Form& form, bool current, const AnsiReading& inForce,
                                    std::string_view reloads) {
  const WindowRecord& w = windows_.CurrentWindow();
  // Window rows and columns count from 1, so 1 is taken off when they are added to the inner
  // corner.
  const int row = w.innerTop + kReadingRow - 1;
  const int col = w.innerLeft + kFieldCol - 1;
  const bool standard = form.reading->name == kStandardReading.name;
  // The longer label has 16 characters; clearing 18 leaves nothing of it behind when the shorter
  // one follows.
  screen_.FillRect(row, col, 1, 18, kBoxAttr, ' ');
  screen_.PutText(row, col, current ? kCurrentAttr : kFieldAttr,
                  standard ? "[standard]" : "[Mosaikon's own]");
  if (current) screen_.SetCursor(row, col + 1);
  std::string note = "Space switches";
  if (form.reading->name != inForce.name) {
    note = reloads.empty() ? "later loads read ANSI files under it"
                           : "Enter reads " + std::string(reloads) + " again under it";
  }
  // From the field column to the inner right edge: 64 - 2 - 16 + 1 = 47 cells.
  constexpr int kNoteWidth = kWidth - 2 - kFieldCol + 1;
  if (note.size() > static_cast<size_t>(kNoteWidth)) {
    // The end of the note is kept, as it holds the end of the file's name: "..." and the last 44
    // characters make 47.
    note = "..." + note.substr(note.size() - static_cast<size_t>(kNoteWidth - 3));
  }
  screen_.FillRect(row + 1, col, 1, kNoteWidth, kBoxAttr, ' ');
  screen_.PutText(row + 1, col, kBoxAttr, note);
}

void PictureInfoDialog::DrawRows(const Form& form, bool current) {
  const WindowRecord& w = windows_.CurrentWindow();
  const int row = w.innerTop + kRowsRow - 1;
  const int col = w.innerLeft + kRowsCol - 1;
  const uint16_t attr = current ? kCurrentAttr : kFieldAttr;
  screen_.FillRect(row, col, 1, static_cast<int>(kRowsLength), attr, ' ');
  screen_.PutText(row, col, attr, form.rows);
  if (current) {
    // The cursor follows the last digit but stays inside the field: three digits put it at col +
    // 3, five at col + 4, on the last digit.
    screen_.SetCursor(row, col + static_cast<int>(std::min(form.rows.size(), kRowsLength - 1)));
  }
}

void PictureInfoDialog::DrawCols(const Form& form, bool current) {
  const WindowRecord& w = windows_.CurrentWindow();
  const int row = w.innerTop + kRowsRow - 1;
  const int col = w.innerLeft + kColsCol - 1;
  const uint16_t attr = current ? kCurrentAttr : kFieldAttr;
  // The editor's own reading reads every picture 80 wide: the field says so and takes nothing.
  const bool fixed = form.reading->name != kStandardReading.name;
  // The typed width stays in the form while 80 is shown, and reappears when the standard reading
  // is chosen again.
  const std::string shown = fixed ? std::string("80") : form.cols;
  screen_.FillRect(row, col, 1, static_cast<int>(kColsLength), attr, ' ');
  screen_.PutText(row, col, attr, shown);
  const int noteCol = w.innerLeft + kColsLabelCol - 1;
  screen_.FillRect(row + 1, noteCol, 1, 15, kBoxAttr, ' ');
  if (fixed) screen_.PutText(row + 1, noteCol, kBoxAttr, "standard only");
  if (current) {
    screen_.SetCursor(row, col + static_cast<int>(std::min(shown.size(), kColsLength - 1)));
  }
}

// Draws fields 0 to 3 only. With a higher field number none of them is highlighted and the cursor
// is left to the other Draw methods.
void PictureInfoDialog::Draw(const Form& form, int field) {
  const WindowRecord& w = windows_.CurrentWindow();
  const std::array<const std::string*, 3> texts = {&form.title, &form.author, &form.group};
  for (size_t i = 0; i < kFields.size(); ++i) {
    const FieldRow& f = kFields[i];
    const int row = w.innerTop + f.row - 1;
    const int col = w.innerLeft + kFieldCol - 1;
    const uint16_t attr = static_cast<int>(i) == field ? kCurrentAttr : kFieldAttr;
    if (f.length != 0) {
      screen_.FillRect(row, col, 1, static_cast<int>(f.length), attr, ' ');
      screen_.PutText(row, col, attr, *texts[i]);
      if (static_cast<int>(i) == field) {
        screen_.SetCursor(row, col + static_cast<int>(std::min(texts[i]->size(), f.length - 1)));
      }
    } else {
      // Both labels are seven characters long, so one covers the other; the explanation beside
      // them varies in length and needs clearing first.
      screen_.PutText(row, col, attr, form.ice ? "[\xFB] on " : "[ ] off");
      screen_.FillRect(row, col + 8, 1, 30, kBoxAttr, ' ');
      screen_.PutText(row, col + 8, kBoxAttr,
                      form.ice ? "blink bit = bright background" : "blink bit = blink");
      if (static_cast<int>(i) == field) screen_.SetCursor(row, col + 1);
    }
  }
}

PictureInfoResult PictureInfoDialog::PictureInfoWindow(const AnsiReading& reading,
                                                       std::string_view reloads, int rows,
                                                       int cols) {
  Form form;
  if (picture_.record) {
    form.title = picture_.record->title;
    form.author = picture_.record->author;
    form.group = picture_.record->group;
    form.ice = picture_.record->IceColours();
  }
  // The switch shows what is in effect: on if either the record or the picture-wide flag asks for
  // it.
  form.ice = form.ice || picture_.iceAlways;
  form.reading = &reading;
  form.rows = std::to_string(rows);
  form.cols = std::to_string(cols);

  windows_.SetWindowFlags(0);
  windows_.OpenWindow(0, 0, kHeight, kWidth, kBoxAttr, kFrameAttr, kSingleLine, kDialogId);
  windows_.SetWindowTextAttr(kTitleAttr);
  windows_.WindowPrintCentered(1, "Picture information");
  windows_.SetWindowTextAttr(kBoxAttr);
  for (const FieldRow& f : kFields) windows_.WindowPrintAt(f.row, kLabelCol, f.label);
  if (picture_.record && !picture_.record->date.empty()) {
    windows_.WindowPrintAt(7, kLabelCol, "Date:");
    windows_.WindowPrintAt(7, kFieldCol, picture_.record->date);
  }
  windows_.WindowPrintAt(kRowsRow, kRowsLabelCol, "Rows:");
  windows_.WindowPrintAt(kRowsRow, kColsLabelCol, "Columns:");
  windows_.WindowPrintAt(kReadingRow, kLabelCol, "Reading:");
  windows_.SetWindowTextAttr(kTitleAttr);
  windows_.WindowPrintCentered(kHelpRow,
                               "Up/Down/Tab: field  Space: switch  Enter: keep  Esc: leave");
  screen_.SetCursorShape(screen_.Video().underlineShape);

  std::array<std::string*, 3> texts = {&form.title, &form.author, &form.group};
  int field = 0;
  bool keep = false;
  for (;;) {
    // Each of the four calls places the cursor only for its own field, so exactly one of them does
    // so in each pass.
    Draw(form, field);
    DrawReading(form, field == kReadingField, reading, reloads);
    DrawRows(form, field == kRowsField);
    DrawCols(form, field == kColsField);
    const KeyCode key = keyboard_.GetKey();
    const int fields = kFieldCount;
    if (key == key::Esc) break;
    if (key == key::Enter) {
      keep = true;
      break;
    }
    if (field == kRowsField && key == key::Right) {
      field = kColsField;
    } else if (field == kColsField && key == key::Left) {
      field = kRowsField;
    } else if (key == key::Down || key == key::Tab) {
      // Stepping from the width starts at the height: Down goes from 5 to (5 + 1) % 6 = 0, the
      // title, and Up goes to 4, the reading.
      if (field == kColsField) field = kRowsField;
      field = (field + 1) % fields;
    } else if (key == key::Up || key == key::ShiftTab) {
      if (field == kColsField) field = kRowsField;
      // Adding the count first keeps the value from going negative: from 0, (0 + 6 - 1) % 6 = 5.
      field = (field + fields - 1) % fields;
    } else if (field == kRowsField) {
      const uint8_t c = CharOf(key);
      if (key == key::Backspace && !form.rows.empty()) form.rows.pop_back();
      if (c >= '0' && c <= '9' && form.rows.size() < kRowsLength) {
        form.rows.push_back(static_cast<char>(c));
      }
    } else if (field == kColsField) {
      const uint8_t c = CharOf(key);
      if (form.reading->name != kStandardReading.name) continue;
      if (key == key::Backspace && !form.cols.empty()) form.cols.pop_back();
      if (c >= '0' && c <= '9' && form.cols.size() < kColsLength) {
        form.cols.push_back(static_cast<char>(c));
      }
    } else if (field == kReadingField) {
      const bool standard = form.reading->name == kStandardReading.name;
      const uint8_t c = CharOf(key);
      if (c == ' ') form.reading = standard ? &kMosaikonReading : &kStandardReading;
      if (c == 's' || c == 'S') form.reading = &kStandardReading;
      if (c == 'm' || c == 'M') form.reading = &kMosaikonReading;
    } else if (static_cast<size_t>(field) == kIceField) {
      if (CharOf(key) == ' ') form.ice = !form.ice;
      if (CharOf(key) == 'y' || CharOf(key) == 'Y') form.ice = true;
      if (CharOf(key) == 'n' || CharOf(key) == 'N') form.ice = false;
    } else if (key == key::Backspace) {
      // Fields 3 to 6 were handled above, so the index is 0 to 2 here and fits texts.
      std::string& text = *texts[static_cast<size_t>(field)];
      if (!text.empty()) text.pop_back();
    } else if (CharOf(key) >= 0x20) {
      std::string& text = *texts[static_cast<size_t>(field)];
      if (text.size() < kFields[static_cast<size_t>(field)].length) {
        text.push_back(static_cast<char>(CharOf(key)));
      }
    }
  }
  windows_.CloseWindow();
  // Nothing has been written to the picture yet, so leaving by Esc needs no undoing.
  if (!keep) return {};
  PictureInfoResult result;
  result.kept = true;
  // When the names differ, the pointer is to one of the two named readings, not to the object the
  // caller passed in.
  if (form.reading->name != reading.name) result.reading = form.reading;
  // An empty or unchanged height asks for nothing; the caller keeps it within its bounds.
  if (!form.rows.empty() && std::stoi(form.rows) != rows) result.rows = std::stoi(form.rows);
  // The width counts only if the reading chosen in the form is the standard one. The test for
  // empty comes first because std::stoi throws on an empty text.
  if (form.reading->name == kStandardReading.name && !form.cols.empty() &&
      std::stoi(form.cols) != cols) {
    result.cols = std::stoi(form.cols);
  }

  // A picture without a record gets one only when there is something to put in it.
  const bool something = !form.title.empty() || !form.author.empty() || !form.group.empty() ||
                         form.ice != picture_.iceAlways;
  // The iCE choice equals iceAlways here, so there is no change to show, but a new reading or size
  // still goes back in the result.
  if (!picture_.record && !something) return result;
  if (!picture_.record) {
    picture_.record.emplace();
    // Only a new record gets today's date and this font name; an existing one keeps its own.
    picture_.record->date = TodayAsSauceDate();
    picture_.record->fontName = "IBM VGA";
  }
  picture_.record->title = form.title;
  picture_.record->author = form.author;
  picture_.record->group = form.group;
  picture_.record->SetIceColours(form.ice);
  // Turning iCE off here turns it off for this picture, whatever start-up asked for.
  picture_.iceAlways = picture_.iceAlways && form.ice;
  // Comes last, when the record and iceAlways both hold their new values.
  picture_.ShowOn(screen_);
  return result;
}

}  // namespace mosaikon
