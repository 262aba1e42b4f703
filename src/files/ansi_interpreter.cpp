#include "files/ansi_interpreter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "files/control_codes.h"

namespace mosaikon {

namespace {

constexpr int kParamLimit = 20;         // the 20th parameter character drops the sequence
constexpr int kRowCells = kScreenCols;  // the screen's rows are 80 cells apart
// Numbers saturate here: far beyond any edge, small enough for plain int arithmetic.
constexpr long kNumberCap = 1000000;
constexpr int16_t kRowsOffScreen = 10000;  // how far below the screen a tall picture goes

bool IsLetter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What a byte is to the run reader: drawn as it is when no sequence is open (all but the
// controls that act), a letter that ends a sequence, a byte that leads an AVATAR code.
constexpr uint8_t kPlainText = 1;
constexpr uint8_t kFinal = 2;
constexpr uint8_t kCodeLead = 4;
constexpr std::array<uint8_t, 256> kByteClass = [] {
  std::array<uint8_t, 256> classes{};
  classes.fill(kPlainText);
  for (int c : {kBackspace, kTab, kLineFeed, kFormFeed, kCarriageReturn, kEscape})
    classes[static_cast<size_t>(c)] = 0;
  for (int c = 'A'; c <= 'Z'; ++c) classes[static_cast<size_t>(c)] |= kFinal;
  for (int c = 'a'; c <= 'z'; ++c) classes[static_cast<size_t>(c)] |= kFinal;
  for (int c : {kFormFeed, kAvatarCommand, kAvatarRepeat})
    classes[static_cast<size_t>(c)] |= kCodeLead;
  return classes;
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

// The bytes a run of text takes: all but the controls that act, and the AVATAR leads too
// where those are left to the AVATAR side.
constexpr std::array<bool, 256> TextTable(uint8_t stops) {
  std::array<bool, 256> text{};
  for (size_t c = 0; c < text.size(); ++c)
    text[c] = (kByteClass[c] & (kPlainText | stops)) == kPlainText;
  return text;
}
constexpr std::array<bool, 256> kText = TextTable(0);
constexpr std::array<bool, 256> kTextBeforeCodes = TextTable(kCodeLead);

// The text at p, up to avail bytes, drawn into cells from to: how many it drew.
long DrawText(ScreenCell* to, const uint8_t* p, long avail, uint8_t attr,
              const std::array<bool, 256>& text) {
  long n = 0;
  if constexpr (std::endian::native == std::endian::little && sizeof(ScreenCell) == 2) {
    // A cell as one word: built by an or, not by writing half a register.
    const uint16_t high = static_cast<uint16_t>(attr << 8);
    while (n < avail && text[p[n]]) {
      const uint16_t cell = static_cast<uint16_t>(p[n] | high);
      std::memcpy(static_cast<void*>(to + n), &cell, sizeof cell);
      ++n;
    }
  } else {
    while (n < avail && text[p[n]]) {
      to[n] = ScreenCell{p[n], attr};
      ++n;
    }
  }
  return n;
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
  Take(bytes.data(), bytes.data() + bytes.size(), 0);
}

size_t AnsiInterpreter::AnsiPutBytesBeforeCodes(std::span<const uint8_t> bytes) {
  return static_cast<size_t>(Take(bytes.data(), bytes.data() + bytes.size(), kCodeLead) -
                             bytes.data());
}

const uint8_t* AnsiInterpreter::Take(const uint8_t* p, const uint8_t* const end, uint8_t stops) {
  TerminalState& t = terminal_;
  const std::array<bool, 256>& text = stops != 0 ? kTextBeforeCodes : kText;
  const uint8_t paramStops = kFinal | stops;
  while (p < end) {
    if (t.inSequence) {
      if (kByteClass[*p] & stops) break;
      // Parameter characters go straight into the buffer until the letter or the overflow.
      t.escSeen = false;
      // Counted in a local: a store of the count for every byte would chain them all.
      uint16_t length = t.paramLen;
      char* const params = t.params.data();
      bool overflow = false;
      while (p < end && (kByteClass[*p] & paramStops) == 0) {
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
      if (p < end && t.inSequence && (kByteClass[*p] & kFinal)) AnsiPutChar(*p++);
      continue;
    }
    if (!t.escSeen) {
      if (text[*p]) {
        cursorDue_ = true;
        // Most runs end inside a row of the screen: drawn here, the rest by TextRun.
        const long avail = std::min<long>(t.right - t.col + 1, end - p);
        const long index = (t.row - 1L) * kRowCells + (t.col - 1L);
        if (store_ == nullptr && t.row >= 1 && t.row <= t.bottom && avail > 0 && index >= 0 &&
            index + avail <= static_cast<long>(screen_.Cells().size())) {
          const long n = DrawText(screen_.Cells().data() + index, p, avail, t.attr, text);
          if (n < avail) {
            t.col = static_cast<int16_t>(t.col + n);
            p += n;
          } else {
            p = EndRowPiece(p, n);
          }
          continue;
        }
        p = TextRun(p, end, text);
        continue;
      }
      if (*p == kEscape && end - p > 2 && p[1] == '[') {
        const uint8_t* const after = PlainSequence(p, end);
        if (after != p) {
          p = after;
          continue;
        }
      }
    }
    if (kByteClass[*p] & stops) break;
    AnsiPutChar(*p++);
  }
  // The runs leave the cursor to the end: nothing in between looks at it.
  if (cursorDue_) PlaceCursor();
  cursorDue_ = false;
  return p;
}

const uint8_t* AnsiInterpreter::TextRun(const uint8_t* p, const uint8_t* const end,
                                        const std::array<bool, 256>& text) {
  // Written a row's width at a time as the bytes are looked at, the cursor placed later.
  TerminalState& t = terminal_;
  const auto plain = [&text](uint8_t c) { return text[c]; };
  for (;;) {
    const long fits = t.right - t.col + 1;
    // Rows below the bottom keep no cells, unless a picture store takes them.
    if (fits < 1 || t.row < 1 || (store_ == nullptr && t.row > t.bottom)) {
      StoreCell(*p++);
      Advance();
      if (p == end || !plain(*p)) return p;
      continue;
    }
    const long avail = std::min<long>(fits, end - p);
    ScreenCell* to = nullptr;
    if (store_ != nullptr) {
      if (ScreenCell* cells = PictureRow(t.row)) to = cells + (t.col - 1);
    } else {
      const long index = (t.row - 1L) * kRowCells + (t.col - 1L);
      const long cells = static_cast<long>(screen_.Cells().size());
      if (index >= 0 && index + avail <= cells) {
        to = screen_.Cells().data() + index;
      } else {
        // Partly off the cells (a bad state): only the cells that exist are written.
        long n = 0;
        while (n < avail && plain(p[n])) ++n;
        ScreenCell* const all = screen_.Cells().data();
        for (long i = std::max(0L, -index); i < std::min(n, cells - index); ++i)
          all[index + i] = ScreenCell{p[i], t.attr};
        p = EndRowPiece(p, n);
        if (n < avail || p == end || !plain(*p)) return p;
        continue;
      }
    }
    long n = 0;
    if (to != nullptr) {
      n = DrawText(to, p, avail, t.attr, text);
    } else {
      while (n < avail && plain(p[n])) ++n;
    }
    p = EndRowPiece(p, n);
    if (n < avail || p == end || !plain(*p)) return p;
  }
}

const uint8_t* AnsiInterpreter::EndRowPiece(const uint8_t* p, long n) {
  TerminalState& t = terminal_;
  t.col = static_cast<int16_t>(t.col + n);
  if (t.col > t.right) {
    t.col = 1;
    ++t.row;
  }
  BottomRule();
  return p + n;
}

void AnsiInterpreter::AnsiPutRepeat(uint8_t c, int count) {
  TerminalState& t = terminal_;
  bool drawn = false;
  // A character drawn as it is fills the rest of a row at a time while the rows are ones
  // that keep cells; whatever is left goes the way of any text.
  while (count > 0 && Idle() && (kByteClass[c] & kPlainText) && t.row >= 1 && t.col <= t.right) {
    const long n = std::min<long>(t.right - t.col + 1, count);
    ScreenCell* to = nullptr;
    if (store_ != nullptr) {
      to = PictureRow(t.row);
      if (to == nullptr) break;
      to += t.col - 1;
    } else {
      const long index = (t.row - 1L) * kRowCells + (t.col - 1L);
      if (t.row > t.bottom || index < 0 || index + n > static_cast<long>(screen_.Cells().size()))
        break;
      to = screen_.Cells().data() + index;
    }
    std::fill_n(to, n, ScreenCell{c, t.attr});
    drawn = true;
    count -= static_cast<int>(n);
    t.col = static_cast<int16_t>(t.col + n);
    if (t.col > t.right) {
      t.col = 1;
      ++t.row;
    }
    BottomRule();
  }
  if (count > 0) {
    std::array<uint8_t, 256> run;
    run.fill(c);
    while (count > 0) {
      const int n = std::min(count, static_cast<int>(run.size()));
      AnsiPutBytes(std::span<const uint8_t>(run.data(), static_cast<size_t>(n)));
      count -= n;
    }
  } else if (drawn) {
    PlaceCursor();
  }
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
    t.attr = Graphic(ReadSigned(text, pos), t.attr, t.reverse);
    while (pos < text.size() && text[pos] != ';') ++pos;  // fields are a few characters
    if (pos == text.size()) break;
    ++pos;
  }
}

inline uint8_t AnsiInterpreter::Graphic(long value, uint8_t a, bool& reverse) const {
  // The colours and 0 or 1 come most, in any order: picked without a jump on the value.
  const unsigned long foreground = static_cast<unsigned long>(value) - 30;
  const unsigned long background = static_cast<unsigned long>(value) - 40;
  if (foreground < 8) {
    return reverse ? static_cast<uint8_t>((a & 0x8F) | reading_->background[foreground])
                   : static_cast<uint8_t>((a & 0xF8) | reading_->foreground[foreground]);
  }
  if (background < 8) {
    return reverse ? static_cast<uint8_t>((a & 0xF8) | reading_->foreground[background])
                   : static_cast<uint8_t>((a & 0x8F) | reading_->background[background]);
  }
  if (static_cast<unsigned long>(value) <= 1) {
    const bool reset = value == 0;
    const uint8_t bold = (a < 8 || reading_->boldAlways) ? static_cast<uint8_t>(a | 0x08) : a;
    reverse = reverse && !reset;
    return reset ? terminal_.defaultAttr : bold;
  }
  return OtherGraphic(value, a, reverse);
}

uint8_t AnsiInterpreter::OtherGraphic(long value, uint8_t a, bool& reverse) const {
  switch (value) {
    case 4:
      return static_cast<uint8_t>(a | 0x08);
    case 5:
      return static_cast<uint8_t>(a | 0x80);
    case 7:
      reverse = true;
      if (screen_.Video().Monochrome()) {
        return (a & 0x70) ? static_cast<uint8_t>((a & ~0x70) | 0x01 | 0x04)
                          : static_cast<uint8_t>((a | 0x70) & 0xF8);
      }
      return static_cast<uint8_t>((a & 0x88) | ((a & 0x07) << 4) | ((a >> 4) & 0x07));
    case 8:
      return static_cast<uint8_t>(a | ((a & 7) * 16));
    default:
      return a;
  }
}

const uint8_t* AnsiInterpreter::PlainSequence(const uint8_t* p, const uint8_t* end) {
  // ESC [ then at most 19 digits and semicolons and a letter, all in hand: the numbers are
  // read as they come and acted on; anything else goes the way of the text.
  const uint8_t* q = p + 2;
  // Digits and ';' up to the 19th parameter character; the 20th has to be the letter.
  const uint8_t* const bound = std::min(end, p + 2 + (kParamLimit - 1));
  TerminalState& t = terminal_;
  // Each field is taken as a colour as it ends, into copies kept if the letter is 'm'.
  uint8_t attr = t.attr;
  bool reverse = t.reverse;
  long first = -1;
  for (;;) {
    // 19 digits fit: the cap is applied once the field ends.
    uint64_t value = 0;
    for (unsigned digit; q < bound && (digit = static_cast<unsigned>(*q) - '0') < 10; ++q)
      value = value * 10 + digit;
    const long field = static_cast<long>(std::min<uint64_t>(value, kNumberCap));
    if (first < 0) first = field;
    attr = Graphic(field, attr, reverse);
    if (q == bound || *q != ';') break;
    ++q;
  }
  if (q == end || (kByteClass[*q] & kFinal) == 0) return p;
  const long count = IsDigit(static_cast<char>(p[2])) ? first : 1;
  switch (static_cast<char>(*q)) {
    case 'm':
      t.attr = attr;
      t.reverse = reverse;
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
