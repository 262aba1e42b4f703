#include "files/ansi_interpreter.h"

#include <algorithm>
#include <array>
#include <optional>

#include "files/control_codes.h"

namespace mosaikon {

namespace {

constexpr int kParamLimit = 20;         // the 20th parameter character drops the sequence
constexpr int kRowCells = kScreenCols;  // stored rows are a screen row apart, whatever the target
// Numbers saturate here: far beyond any edge, small enough for plain int arithmetic.
constexpr long kNumberCap = 1000000;
constexpr int16_t kRowsOffScreen = 10000;  // how far below the screen a tall picture goes

bool IsLetter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The bytes drawn as they are when no sequence is open: all but the controls that act.
constexpr std::array<bool, 256> kDrawnAsIs = [] {
  std::array<bool, 256> drawn{};
  drawn.fill(true);
  for (int c : {kBackspace, kTab, kLineFeed, kFormFeed, kCarriageReturn, kEscape})
    drawn[static_cast<size_t>(c)] = false;
  return drawn;
}();
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

void SkipSpace(std::string_view text, size_t& pos) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
}

long Digits(std::string_view text, size_t& pos) {
  long value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    value = std::min(kNumberCap, value * 10 + (text[pos] - '0'));
    ++pos;
  }
  return value;
}

// An unsigned decimal after optional white space; nothing when no digit follows.
std::optional<long> ReadUnsigned(std::string_view text, size_t& pos) {
  size_t p = pos;
  SkipSpace(text, p);
  if (p >= text.size() || !IsDigit(text[p])) return std::nullopt;
  long value = Digits(text, p);
  pos = p;
  return value;
}

// A graphics value: white space, an optional sign, digits; 0 without digits.
long ReadSigned(std::string_view text, size_t pos) {
  SkipSpace(text, pos);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  long value = Digits(text, pos);
  return negative ? -value : value;
}

int16_t Clamp(long value, int16_t high) {
  return static_cast<int16_t>(std::clamp<long>(value, 1, std::max<int16_t>(high, 1)));
}

}  // namespace

std::string_view AnsiInterpreter::ParamText() const {
  // Short: a plain loop beats a library call here, and this runs for every sequence.
  const auto& params = terminal_.params;
  size_t length = 0;
  while (length < params.size() && params[length] != '\0') ++length;
  return std::string_view(params.data(), length);
}

void AnsiInterpreter::ClearParams() {
  terminal_.params.fill(0);
  terminal_.paramLen = 0;
}

int16_t AnsiInterpreter::LastRow() const {
  if (!reading_->rowsBelowBottom) return terminal_.bottom;
  // One row past the limit: what lands there is left out, not piled onto the last row.
  return store_ != nullptr ? static_cast<int16_t>(PictureStore::kMaxRows + 1) : kRowsOffScreen;
}

ScreenCell* AnsiInterpreter::PictureRow(int row) {
  if (row < 1) return nullptr;
  if (!store_->GrowTo(row)) {
    cutShort_ = true;
    return nullptr;
  }
  return store_->Row(row).data();
}

void AnsiInterpreter::StoreCell(uint8_t c) {
  if (store_ != nullptr) {
    if (ScreenCell* cells = PictureRow(terminal_.row)) {
      cells[terminal_.col - 1] = ScreenCell{c, terminal_.attr};
    }
    return;
  }
  if (terminal_.row > terminal_.bottom) return;  // off the screen below
  const long index = (terminal_.row - 1L) * kRowCells + (terminal_.col - 1L);
  // The clamps keep the position inside rows 1..bottom; this keeps a bad state harmless.
  if (index < 0 || index >= static_cast<long>(screen_.Cells().size())) return;
  ScreenCell& cell = screen_.Cells()[static_cast<size_t>(index)];
  cell.ch = c;
  cell.attr = terminal_.attr;
}

void AnsiInterpreter::Erase(uint8_t attr) {
  // A picture taller than the screen is cleared whole.
  if (store_ != nullptr) {
    store_->Fill(1, 1, store_->Height(), terminal_.right, attr, ' ');
  } else {
    screen_.FillRect(1, 1, terminal_.bottom, terminal_.right, attr, ' ');
  }
}

void AnsiInterpreter::BottomRule() {
  // The screen never scrolls: past the bottom row, the bottom row is written again.
  if (terminal_.row > LastRow()) terminal_.row = LastRow();
}

void AnsiInterpreter::Advance() {
  ++terminal_.col;
  if (terminal_.col > terminal_.right) {
    terminal_.col = 1;
    ++terminal_.row;
  }
  BottomRule();
}

void AnsiInterpreter::AnsiPutChar(uint8_t c) {
  if (AnsiEscapeStep(c)) return;
  TerminalState& t = terminal_;
  switch (c) {
    case kBackspace:
      if (t.col > 1) --t.col;
      break;
    case kTab:
      t.col = static_cast<int16_t>(t.col + 9 - t.col % 9);
      Advance();
      break;
    case kLineFeed:
      if (reading_->lineFeedReturns) t.col = 1;
      ++t.row;
      BottomRule();
      break;
    case kFormFeed:
      t.row = 1;
      t.col = 1;
      Erase(t.attr);
      break;
    case kCarriageReturn:
      t.col = 1;
      break;
    default:
      StoreCell(c);
      Advance();
      break;
  }
  PlaceCursor();
}

void AnsiInterpreter::AnsiPutBytes(std::span<const uint8_t> bytes) {
  TerminalState& t = terminal_;
  const uint8_t* p = bytes.data();
  const uint8_t* const end = p + bytes.size();
  while (p < end) {
    if (t.inSequence) {
      // Parameter characters go straight into the buffer until the letter or the overflow.
      t.escSeen = false;
      // Counted in a local: a store of the count for every byte would chain them all.
      uint16_t length = t.paramLen;
      char* const params = t.params.data();
      bool overflow = false;
      while (p < end && !IsLetter(*p)) {
        if (length < t.params.size() - 1) params[length] = static_cast<char>(*p);
        ++length;
        ++p;
        if (length >= kParamLimit) {
          overflow = true;
          break;
        }
      }
      t.paramLen = length;
      if (overflow) {
        ClearParams();
        t.inSequence = false;
      }
      if (p < end && t.inSequence) AnsiPutChar(*p++);
      continue;
    }
    if (!t.escSeen && *p == kEscape && end - p > 2 && p[1] == '[') {
      const uint8_t* const after = PlainSequence(p, end);
      if (after != p) {
        p = after;
        continue;
      }
    }
    if (!t.escSeen && kDrawnAsIs[*p]) {
      // A run of text: written a row's width at a time, the cursor placed once after.
      size_t length = 0;
      const size_t left = static_cast<size_t>(end - p);
      while (length < left && kDrawnAsIs[p[length]]) ++length;
      const uint8_t* const stop = p + length;
      while (p < stop) {
        const long fits = t.right - t.col + 1;
        // Rows below the bottom keep no cells, unless a picture store takes them.
        if (fits < 1 || t.row < 1 || (store_ == nullptr && t.row > t.bottom)) {
          StoreCell(*p++);
          Advance();
          continue;
        }
        const long n = std::min<long>(fits, stop - p);
        if (store_ != nullptr) {
          if (ScreenCell* cells = PictureRow(t.row)) {
            for (long i = 0; i < n; ++i) cells[t.col - 1 + i] = ScreenCell{p[i], t.attr};
          }
          p += n;
          t.col = static_cast<int16_t>(t.col + n);
          if (t.col > t.right) {
            t.col = 1;
            ++t.row;
          }
          BottomRule();
          continue;
        }
        const long index = (t.row - 1L) * kRowCells + (t.col - 1L);
        const long cells = static_cast<long>(screen_.Cells().size());
        ScreenCell* const to = screen_.Cells().data();
        const uint8_t attr = t.attr;
        const long last = std::min(n, cells - index);
        for (long i = std::max(0L, -index); i < last; ++i) to[index + i] = ScreenCell{p[i], attr};
        p += n;
        t.col = static_cast<int16_t>(t.col + n);
        if (t.col > t.right) {
          t.col = 1;
          ++t.row;
        }
        BottomRule();
      }
      cursorDue_ = true;
      continue;
    }
    AnsiPutChar(*p++);
  }
  // The runs leave the cursor to the end: nothing in between looks at it.
  if (cursorDue_) PlaceCursor();
  cursorDue_ = false;
}

void AnsiInterpreter::AnsiPutString(std::string_view text) {
  for (char c : text) {
    if (c == '\0') break;
    AnsiPutChar(static_cast<uint8_t>(c));
  }
}

bool AnsiInterpreter::AnsiEscapeStep(uint8_t c) {
  TerminalState& t = terminal_;
  if (t.inSequence) {
    t.escSeen = false;
    t.inSequence = AnsiSequenceStep(c);
    return true;
  }
  if (c == kEscape && !t.escSeen) {
    t.escSeen = true;
    return true;
  }
  if (t.escSeen) {
    if (c == '[') {
      t.inSequence = true;
      return true;
    }
    // The ESC is dropped and c is an ordinary character (a second ESC is drawn).
    t.escSeen = false;
    return false;
  }
  return false;
}

bool AnsiInterpreter::AnsiSequenceStep(uint8_t c) {
  TerminalState& t = terminal_;
  if (!IsLetter(c)) {
    if (t.paramLen < t.params.size() - 1) t.params[t.paramLen] = static_cast<char>(c);
    ++t.paramLen;
    if (t.paramLen >= kParamLimit) {
      ClearParams();
      return false;
    }
    return true;
  }
  ActOnFinal(static_cast<char>(c));
  ClearParams();
  return false;
}

void AnsiInterpreter::ClampPosition() {
  terminal_.row = Clamp(terminal_.row, LastRow());
  terminal_.col = Clamp(terminal_.col, terminal_.right);
}

void AnsiInterpreter::Position() {
  std::string_view text = ParamText();
  size_t pos = 0;
  SkipSpace(text, pos);
  if (pos >= text.size()) {
    if (reading_->standardHome) terminal_.row = 1;
    terminal_.col = 1;  // ESC[H: column 1 of the current row, or home
    return;
  }
  std::optional<long> row = ReadUnsigned(text, pos);
  if (!row && reading_->standardHome && text[pos] == ';') row = 1;  // ESC[;5H: row 1
  if (!row) return;  // ESC[;5H and the like do nothing
  long col = 1;
  if (pos < text.size() && text[pos] == ';') {
    ++pos;
    col = ReadUnsigned(text, pos).value_or(1);
  }
  terminal_.row = Clamp(*row, LastRow());
  terminal_.col = Clamp(col, terminal_.right);
}

// A cursor move by count cells (A up, B down, C right, D and n left), held on the screen.
void AnsiInterpreter::MoveBy(char final, long count) {
  TerminalState& t = terminal_;
  switch (final) {
    case 'A':
      t.row = static_cast<int16_t>(std::max<long>(1, t.row - count));
      break;
    case 'B':
      t.row = static_cast<int16_t>(std::min<long>(LastRow(), t.row + count));
      break;
    case 'C':
      t.col = static_cast<int16_t>(std::min<long>(t.right, t.col + count));
      break;
    default:
      t.col = static_cast<int16_t>(std::max<long>(1, t.col - count));
      break;
  }
}

void AnsiInterpreter::ActOnFinal(char final) {
  TerminalState& t = terminal_;
  std::string_view text = ParamText();
  size_t start = 0;
  const long count = ReadUnsigned(text, start).value_or(1);
  switch (final) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'n':
      MoveBy(final, count);
      break;
    case 'H':
    case 'f':
      Position();
      break;
    case 'J':
      if (text.empty() || text.back() != '2') return;
      Erase(t.defaultAttr);
      t.row = 1;
      t.col = 1;
      t.attr = t.defaultAttr;
      t.reverse = false;
      break;
    case 'K':
    case 'k':
      if (store_ != nullptr) {
        if (t.col < t.right && PictureRow(t.row) != nullptr) {
          store_->Fill(t.row, t.col, 1, t.right - t.col + 1, t.attr, ' ');
        }
      } else if (t.col < t.right && t.row <= t.bottom) {
        screen_.FillRect(t.row, t.col, 1, t.right - t.col + 1, t.attr, ' ');
      }
      return;
    case 'm':
      AnsiSetGraphics();
      return;
    case 's':
      t.savedRow = t.row;
      t.savedCol = t.col;
      return;
    case 'u':
      t.row = t.savedRow;
      t.col = t.savedCol;
      break;
    default:
      return;
  }
  ClampPosition();
  PlaceCursor();
}

void AnsiInterpreter::AnsiSetGraphics() {
  TerminalState& t = terminal_;
  // The ';' closes the last field; params has room for it behind 19 characters.
  const size_t end = ParamText().size();
  std::string_view text(t.params.data(), end);
  if (end < t.params.size() - 1) {
    t.params[end] = ';';
    t.params[end + 1] = '\0';
    text = std::string_view(t.params.data(), end + 1);
  }
  size_t pos = 0;
  while (pos < text.size()) {
    t.attr = Graphic(ReadSigned(text, pos), t.attr);
    while (pos < text.size() && text[pos] != ';') ++pos;  // fields are a few characters
    if (pos == text.size()) break;
    ++pos;
  }
}

uint8_t AnsiInterpreter::Graphic(long value, uint8_t a) {
  TerminalState& t = terminal_;
  switch (value) {
    case 0:
      t.reverse = false;
      return t.defaultAttr;
    case 1:
      return (a < 8 || reading_->boldAlways) ? static_cast<uint8_t>(a | 0x08) : a;
    case 4:
      return static_cast<uint8_t>(a | 0x08);
    case 5:
      return static_cast<uint8_t>(a | 0x80);
    case 7:
      t.reverse = true;
      if (screen_.Video().Monochrome()) {
        return (a & 0x70) ? static_cast<uint8_t>((a & ~0x70) | 0x01 | 0x04)
                          : static_cast<uint8_t>((a | 0x70) & 0xF8);
      }
      return static_cast<uint8_t>((a & 0x88) | ((a & 0x07) << 4) | ((a >> 4) & 0x07));
    case 8:
      return static_cast<uint8_t>(a | ((a & 7) * 16));
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37: {
      const size_t k = static_cast<size_t>(value - 30);
      return t.reverse ? static_cast<uint8_t>((a & 0x8F) | reading_->background[k])
                       : static_cast<uint8_t>((a & 0xF8) | reading_->foreground[k]);
    }
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47: {
      const size_t k = static_cast<size_t>(value - 40);
      return t.reverse ? static_cast<uint8_t>((a & 0xF8) | reading_->foreground[k])
                       : static_cast<uint8_t>((a & 0x8F) | reading_->background[k]);
    }
    default:
      return a;
  }
}

const uint8_t* AnsiInterpreter::PlainSequence(const uint8_t* p, const uint8_t* end) {
  // ESC [ then at most 19 digits and semicolons and a letter, all in hand: the numbers are
  // read as they come and acted on; anything else goes the way of the text.
  const uint8_t* q = p + 2;
  const uint8_t* const limit = p + 2 + (kParamLimit - 1);
  std::array<long, kParamLimit> values;
  size_t fields = 0;
  long value = 0;
  bool digits = false;
  bool firstHasDigits = false;
  for (;; ++q) {
    if (q == end) return p;
    const uint8_t c = *q;
    if (c >= '0' && c <= '9') {
      if (q == limit) return p;
      value = std::min(kNumberCap, value * 10 + (c - '0'));
      digits = true;
    } else if (c == ';') {
      if (q == limit) return p;
      if (fields == 0) firstHasDigits = digits;
      values[fields++] = value;
      value = 0;
      digits = false;
    } else if (IsLetter(c)) {
      break;
    } else {
      return p;
    }
  }
  if (fields == 0) firstHasDigits = digits;
  values[fields++] = value;
  TerminalState& t = terminal_;
  const long count = firstHasDigits ? values[0] : 1;
  switch (static_cast<char>(*q)) {
    case 'm':
      for (size_t i = 0; i < fields; ++i) t.attr = Graphic(values[i], t.attr);
      return q + 1;
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'n':
      MoveBy(static_cast<char>(*q), count);
      break;
    default: {
      // The rest read the text, as a sequence that came byte by byte does.
      std::copy(p + 2, q, t.params.begin());
      ActOnFinal(static_cast<char>(*q));
      ClearParams();
      return q + 1;
    }
  }
  ClampPosition();
  cursorDue_ = true;
  return q + 1;
}

}  // namespace mosaikon
