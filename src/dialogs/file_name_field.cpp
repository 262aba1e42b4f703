/*
 * Edits a file name on one row and converts between its bytes and the cells that show it. The text
 * is held as Pieces, one cell each with the bytes behind it: drawing and Backspace work by piece,
 * while the result is joined from the bytes, so characters shown as '?' come back unchanged. Read
 * draws before every key and lets list_ replace the whole text. "~/" is expanded only on the final
 * Enter, so the list gets the name as it is written.
 */
#include "dialogs/file_name_field.h"

#include <limits.h>

#include <algorithm>
#include <optional>

#include "screen/cp437.h"
#include "screen/utf8.h"

namespace mosaikon {

namespace {
constexpr uint16_t kMarkedAttr = 0x70;  // an offered name, as a selection is shown
constexpr uint8_t kMore = 0xAE;         // "«": the start of the name is scrolled away
constexpr uint8_t kUnknown = '?';       // a byte of the name that is no character here

bool Acceptable(uint8_t c) {
  return c >= 0x20 && c != 0x7F && c != 0xFF;
}
}  // namespace

size_t FileNameField::MaxNameBytes() {
  return PATH_MAX - 1;
}

std::string ExpandHome(std::string name, std::string_view home) {
  if (home.empty() || name.rfind("~/", 0) != 0) return name;
  std::string base(home);
  // Home may be given with or without its last slash: "~/a" becomes "/home/x/a" either way, as the
  // slash after "~" is kept. A home of "/" is left whole.
  if (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + name.substr(1);
}

std::string NameAsShown(std::string_view name) {
  std::string shown;
  for (const auto& piece : FileNameField::PiecesOf(name)) {
    shown.push_back(static_cast<char>(piece.shown));
  }
  return shown;
}

std::vector<FileNameField::Piece> FileNameField::PiecesOf(std::string_view name) {
  std::vector<Piece> pieces;
  for (size_t at = 0; at < name.size();) {
    size_t length = 1;
    const std::optional<char32_t> cp = DecodeUtf8(name.substr(at), length);
    std::optional<uint8_t> code = cp ? Cp437FromUnicode(*cp) : std::nullopt;
    if (code && !Acceptable(*code)) code.reset();
    pieces.push_back({code.value_or(kUnknown), std::string(name.substr(at, length))});
    // The loop moves on by length, so it has to be at least 1 even for a byte that does not
    // decode.
    at += length;
  }
  return pieces;
}

void FileNameField::Draw(int row, int col, uint16_t attr, const std::vector<Piece>& pieces,
                         bool marked) {
  const int width = screen_.Target().cols - col + 1;
  screen_.FillRect(row, col, 1, width, attr, ' ');
  // The cursor's cell stays free behind the name; a longer name shows its end.
  const auto room = static_cast<size_t>(std::max(width - 1, 1));
  std::string shown;
  size_t first = 0;
  if (pieces.size() > room) {
    shown.push_back(static_cast<char>(kMore));
    // With 40 cells to the end of the row, room is 39: a name of 50 pieces shows the mark and its
    // last 38, from index 12.
    first = pieces.size() - (room - 1);
  }
  for (size_t i = first; i < pieces.size(); ++i)
    shown.push_back(static_cast<char>(pieces[i].shown));
  screen_.PutText(row, col, attr, shown);
  if (marked && !pieces.empty()) {
    screen_.FillAttr(row, col, 1, static_cast<int>(shown.size()), kMarkedAttr);
  }
  screen_.SetCursor(row, col + static_cast<int>(shown.size()));
}

std::string FileNameField::Read(int row, int col, uint16_t attr, std::string_view offered,
                                std::string_view home) {
  std::vector<Piece> pieces = PiecesOf(offered);
  // The sum of the bytes of all pieces; every edit below has to keep it in step, as the length
  // limit is checked against it.
  size_t bytes = offered.size();
  bool marked = !pieces.empty();
  for (;;) {
    Draw(row, col, attr, pieces, marked);
    const KeyCode key = keyboard_.GetKey();
    if (key == key::Tab || key == key::Down) {
      std::string text;
      for (const Piece& p : pieces) text += p.bytes;
      // After Esc in the list nothing is given back, and the text and its marking stay as they
      // were.
      if (std::optional<std::string> taken = list_.Choose(text, home)) {
        pieces = PiecesOf(*taken);
        bytes = taken->size();
        marked = false;
      }
      continue;
    }
    const uint8_t c = CharOf(key);
    if (c == 0) continue;  // cursor and function keys
    // Enter on an empty field also gives an empty string, so the caller cannot tell the two apart.
    if (c == 27) return {};
    if (c == 13) break;
    if (c == 8) {
      if (!pieces.empty()) {
        bytes -= pieces.back().bytes.size();
        pieces.pop_back();
      }
      marked = false;
      continue;
    }
    if (!Acceptable(c)) continue;  // no control character goes into a name
    if (marked) {
      pieces.clear();
      bytes = 0;
      marked = false;
    }
    std::string utf8 = Cp437ToUtf8(std::string(1, static_cast<char>(c)));
    // The limit counts bytes, not cells: "é" takes two. A character that would pass it is dropped
    // and editing goes on.
    if (bytes + utf8.size() > MaxNameBytes()) continue;
    bytes += utf8.size();
    pieces.push_back({c, std::move(utf8)});
  }
  std::string name;
  name.reserve(bytes);
  for (const Piece& p : pieces) name += p.bytes;
  return ExpandHome(std::move(name), home);
}

}  // namespace mosaikon
