/*
 * Lets the user walk through folders in a window and pick a file name. Enter loads a folder and
 * drops the typed filter, Narrow rebuilds shown_ from that filter and places the bar, and the loop
 * in Choose draws the window anew before it waits for each key. The indexes are layered: current_
 * and top_ count within shown_, whose elements index listing_.entries and titles_. A new listing
 * therefore has to come in through Enter, and a change of typed_ has to be followed by Narrow, or
 * the bar would stand on the wrong entry.
 */
#include "dialogs/file_list_window.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>

#include "dialogs/file_name_field.h"
#include "screen/cp437.h"
#include "screen/video_state.h"

namespace mosaikon {

namespace fs = std::filesystem;

namespace {
constexpr uint8_t kHeight = 22, kWidth = 80;
constexpr uint8_t kTopRow = 2;
constexpr uint16_t kBoxAttr = 0x1F, kFrameAttr = 0x1E, kTitleAttr = 0x1E;
constexpr uint16_t kFolderAttr = 0x1B, kOtherAttr = 0x17, kCurrentAttr = 0x70;
constexpr uint16_t kSingleLine = 1;
constexpr uint16_t kDialogId = 1;
// Inner rows: the folder, the headings, the names, then the help or what is typed.
constexpr int kFolderRow = 1, kHeadingRow = 2, kFirstNameRow = 3;
// 3 + 17 makes this row 20, directly under the last row of names, 19.
constexpr int kFootRow = kFirstNameRow + FileListWindow::kListRows;
// Inner columns of the name, the size (right-aligned) and the title.
constexpr int kNameCol = 2, kNameWidth = 30;
constexpr int kSizeCol = 33, kSizeWidth = 10;
constexpr int kTitleCol = 44;
constexpr uint8_t kCut = 0xAF;   // "»": the name goes on
constexpr uint8_t kMore = 0xAE;  // "«": the start is left out

constexpr std::string_view kHelp =
    "Enter: take/open  Backspace: folder above  type: narrow  Esc: back";

// A slash is refused because no single name can hold one; typing only narrows the list and never
// changes the folder.
bool Acceptable(uint8_t c) {
  return c >= 0x20 && c != 0x7F && c != 0xFF && c != '/';
}

// Bytes with thousands marked, and larger sizes in megabytes.
std::string SizeText(uint64_t bytes) {
  std::string unit;
  // 9,999,999 is still shown in bytes, while 12,345,678 is cut down to "12 MB".
  if (bytes >= 10'000'000) {
    bytes /= 1'000'000;
    unit = " MB";
  }
  std::string digits = std::to_string(bytes);
  // Commas go in from the right, so the places still to come do not shift: 1234567 gets one at 4,
  // then one at 1.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return digits + unit;
}

// Expects one byte per cell, so a cut cannot split a character, and a width of at least 1. At
// width 30, a text of 31 keeps 29 characters and the mark.
std::string Fitted(std::string shown, size_t width) {
  if (shown.size() > width) {
    shown.resize(width - 1);
    shown.push_back(static_cast<char>(kCut));
  }
  return shown;
}

// The name of the folder the given one is in, to put the bar on when going up to it.
std::string LastNameOf(const std::string& onDisk) {
  std::error_code ec;
  fs::path path = fs::absolute(onDisk.empty() ? fs::path(".") : fs::path(onDisk), ec);
  path = path.lexically_normal();
  // A path ending in a slash has no file name part: "/a/b/" becomes "/a/b" and gives "b". The root
  // gives an empty name, which Narrow treats as nothing marked.
  if (!path.has_filename()) path = path.parent_path();
  return path.filename().string();
}
}  // namespace

std::string FileListWindow::OnDisk() const {
  return ExpandHome(folder_, home_);
}

void FileListWindow::Enter(std::string folder, std::string_view marked) {
  folder_ = std::move(folder);
  // The old entries are gone from here on, so marked must not point into them.
  listing_ = ListFolder(OnDisk());
  // One unread slot for each entry, as TitleOf indexes this by entry number. Titles are fetched
  // when a row is first drawn, so opening a large folder does not read every file.
  titles_.assign(listing_.entries.size(), std::nullopt);
  typed_.clear();
  Narrow(marked);
}

void FileListWindow::Narrow(std::string_view marked) {
  shown_.clear();
  for (size_t i = 0; i < listing_.entries.size(); ++i) {
    if (NameHolds(listing_.entries[i].name, typed_)) shown_.push_back(i);
  }
  // The marked name, else the first that is not the folder above.
  const auto first = [&](auto wanted) {
    for (size_t i = 0; i < shown_.size(); ++i) {
      if (wanted(listing_.entries[shown_[i]])) return std::optional<size_t>(i);
    }
    return std::optional<size_t>();
  };
  std::optional<size_t> at = first([&](const FolderEntry& e) { return e.name == marked; });
  // Without a match the bar skips the folder above, so that Enter pressed at once does not leave
  // the folder.
  if (!at || marked.empty()) {
    at = first([](const FolderEntry& e) { return e.kind != FolderEntry::Kind::Above; });
  }
  // 0 also stands for an empty shown_, where it is no valid index; users of current_ check for
  // that first.
  current_ = at.value_or(0);
  // A name beyond the first page is put near the middle: index 40 gives top_ 40 - 8 = 32, while
  // index 16 still fits with top_ at 0.
  top_ = current_ >= static_cast<size_t>(kListRows) ? current_ - kListRows / 2 : 0;
}

const std::string& FileListWindow::TitleOf(size_t entry) {
  if (!titles_[entry]) {
    const FolderEntry& e = listing_.entries[entry];
    // An entry that is no file gets an empty title, which fills the slot as well. The folder is
    // empty or ends in a slash, so the name can be joined on directly.
    titles_[entry] = e.kind == FolderEntry::Kind::File ? SauceTitleOf(OnDisk() + e.name) : "";
  }
  return *titles_[entry];
}

void FileListWindow::DrawEntry(int row, size_t entry, bool current) {
  const WindowRecord& w = windows_.CurrentWindow();
  const FolderEntry& e = listing_.entries[entry];
  const bool folder = e.kind == FolderEntry::Kind::Above || e.kind == FolderEntry::Kind::Folder;
  uint16_t attr = folder ? kFolderAttr : IsArtName(e.name) ? kBoxAttr : kOtherAttr;
  if (current) attr = kCurrentAttr;
  // Rows and columns count from 1 inside the frame, hence the - 1 here and in the columns below.
  const int screenRow = w.innerTop + row - 1;
  screen_.FillRect(screenRow, w.innerLeft, 1, w.innerWidth, attr, ' ');
  screen_.PutText(screenRow, w.innerLeft + kNameCol - 1, attr,
                  Fitted(NameAsShown(e.name) + (folder ? "/" : ""), kNameWidth));
  std::string size;
  if (folder) size = "<folder>";
  if (e.kind == FolderEntry::Kind::File) size = SizeText(e.size);
  // Right-aligned: "1,234" starts at inner column 33 + 10 - 5 = 38 and ends at 42, which leaves 43
  // blank before the title.
  screen_.PutText(screenRow,
                  w.innerLeft + kSizeCol - 1 + kSizeWidth - static_cast<int>(size.size()), attr,
                  size);
  const int titleWidth = w.innerWidth - kTitleCol + 1;
  screen_.PutText(screenRow, w.innerLeft + kTitleCol - 1, attr,
                  Fitted(TitleOf(entry), static_cast<size_t>(titleWidth)));
}

void FileListWindow::Draw() {
  const WindowRecord& w = windows_.CurrentWindow();
  screen_.FillRect(w.innerTop, w.innerLeft, w.innerHeight, w.innerWidth, kBoxAttr, ' ');
  const auto at = [&](int row, int col) {
    return std::pair{w.innerTop + row - 1, w.innerLeft + col - 1};
  };

  // The folder in full, its end where it is too long.
  std::error_code ec;
  fs::path whole = fs::absolute(OnDisk().empty() ? fs::path(".") : fs::path(OnDisk()), ec);
  std::string folder = whole.lexically_normal().string();
  if (!folder.ends_with('/')) folder += '/';
  std::string shown = "Folder: " + NameAsShown(folder);
  const auto room = static_cast<size_t>(w.innerWidth - 2);
  // The end of the path says most about where one is, so the start is dropped. With room for 76
  // cells, the mark and the last 75 characters stay.
  if (shown.size() > room)
    shown = static_cast<char>(kMore) + shown.substr(shown.size() - (room - 1));
  auto [r, c] = at(kFolderRow, kNameCol);
  screen_.PutText(r, c, kTitleAttr, shown);

  std::tie(r, c) = at(kHeadingRow, kNameCol);
  screen_.PutText(r, c, kTitleAttr, "Name");
  std::tie(r, c) = at(kHeadingRow, kSizeCol + kSizeWidth - 4);
  screen_.PutText(r, c, kTitleAttr, "Size");
  std::tie(r, c) = at(kHeadingRow, kTitleCol);
  screen_.PutText(r, c, kTitleAttr, "Title");

  for (int i = 0; i < kListRows && top_ + i < shown_.size(); ++i) {
    DrawEntry(kFirstNameRow + i, shown_[top_ + i], top_ + i == current_);
  }
  // Below the names: why there are none, or none more.
  const int after =
      kFirstNameRow + static_cast<int>(std::min(shown_.size() - top_, size_t{kListRows}));
  std::tie(r, c) = at(after, kNameCol);
  if (!listing_.problem.empty() && after < kFootRow) {
    screen_.PutText(r, c, kTitleAttr, Fitted("Cannot read this folder: " + listing_.problem, room));
  } else if (shown_.empty() && !typed_.empty()) {
    screen_.PutText(r, c, kTitleAttr, "No name holds that");
  }

  std::tie(r, c) = at(kFootRow, kNameCol);
  if (typed_.empty()) {
    screen_.PutText(r, c, kTitleAttr, kHelp);
  } else {
    const bool above =
        !listing_.entries.empty() && listing_.entries[0].kind == FolderEntry::Kind::Above;
    // The bool takes 1 off the total when the first entry is the folder above, which is not one of
    // the folder's own names.
    const std::string count = "  (" + std::to_string(shown_.size()) + " of " +
                              std::to_string(listing_.entries.size() - above) + ")";
    screen_.PutText(r, c, kTitleAttr,
                    Fitted("Names holding: " + NameAsShown(typed_) + count, room));
  }
}

std::optional<std::string> FileListWindow::Choose(std::string_view text, std::string_view home) {
  home_ = home;
  std::string folder;
  std::string marked;
  const std::string expanded = ExpandHome(std::string(text), home);
  std::error_code ec;
  // "art" opens that folder if it is one; "art/pic" splits into "art/" and "pic", and a bare "pic"
  // into an empty folder and "pic". Only the test uses the expanded path, so folder_ keeps the
  // spelling of text.
  if (!text.empty() && !text.ends_with('/') && fs::is_directory(expanded, ec)) {
    folder = std::string(text) + "/";
  } else {
    const size_t slash = text.rfind('/');
    const size_t cut = slash == std::string_view::npos ? 0 : slash + 1;
    folder = text.substr(0, cut);
    marked = text.substr(cut);
  }
  Enter(std::move(folder), marked);

  windows_.SetWindowFlags(0);
  windows_.OpenWindow(kTopRow, 0, kHeight, kWidth, kBoxAttr, kFrameAttr, kSingleLine, kDialogId);
  // Kept for after the loop, which is left only by break, so the shape is put back and the window
  // closed both after Esc and after a choice.
  const uint16_t shape = screen_.GetCursorShape();
  screen_.SetCursorShape(kHiddenCursor);
  std::optional<std::string> taken;
  const auto up = [&] {
    std::string from = OnDisk();
    // What lies above home cannot be written with "~/", so from there the full path is used.
    std::string above = FolderAbove(folder_ == "~/" ? OnDisk() : folder_);
    Enter(std::move(above), LastNameOf(from));
  };
  for (;;) {
    Draw();
    const KeyCode key = keyboard_.GetKey();
    const size_t page = kListRows;
    if (key == key::Esc) break;
    // The indexes are unsigned, so each move is limited before it is made; going below 0 would
    // wrap to a huge index.
    if (key == key::Up && current_ > 0) --current_;
    if (key == key::Down && current_ + 1 < shown_.size()) ++current_;
    if (key == key::PgUp) current_ -= std::min(current_, page);
    if (key == key::PgDn && !shown_.empty())
      current_ = std::min(current_ + page, shown_.size() - 1);
    if (key == key::Home) current_ = 0;
    if (key == key::End && !shown_.empty()) current_ = shown_.size() - 1;
    if (key == key::Enter && !shown_.empty()) {
      // e refers into listing_, which Enter replaces. The new path is a string of its own by then,
      // and e is not used afterwards.
      const FolderEntry& e = listing_.entries[shown_[current_]];
      if (e.kind == FolderEntry::Kind::Above) {
        up();
      } else if (e.kind == FolderEntry::Kind::Folder) {
        // A folder called "~" here is not home.
        Enter((folder_.empty() && e.name == "~" ? "./" : folder_) + e.name + "/", {});
      } else {
        taken = folder_ + e.name;
        break;
      }
    } else if (key == key::Backspace) {
      // Backspace first takes back the filter, one character a press, and goes up only when
      // nothing typed is left.
      if (typed_.empty()) {
        up();
      } else {
        // One character off the end, all its bytes.
        while ((static_cast<uint8_t>(typed_.back()) & 0xC0) == 0x80 && typed_.size() > 1) {
          typed_.pop_back();
        }
        // Takes the first byte of the character: of "é", C3 A9, the loop has dropped A9 and this
        // drops C3. For an ASCII letter the loop does nothing.
        typed_.pop_back();
        Narrow({});
      }
    } else if (ScanOf(key) == 0 && Acceptable(CharOf(key))) {
      typed_ += Cp437ToUtf8(std::string(1, static_cast<char>(CharOf(key))));
      // The list may have become shorter, so the bar is placed anew instead of keeping an index
      // that could lie past the end.
      Narrow({});
    }
    // Scrolls just far enough to show the bar: PgDn from the first name of a long list puts
    // current_ at 17 and top_ at 1.
    if (current_ < top_) top_ = current_;
    if (current_ >= top_ + page) top_ = current_ - page + 1;
  }
  screen_.SetCursorShape(shape);
  windows_.CloseWindow();
  return taken;
}

}  // namespace mosaikon
