#include "platform/key_decoder.h"

#include <algorithm>

#include "platform/cp437.h"
#include "screen/utf8.h"

namespace mosaikon {

namespace {

constexpr unsigned char kEsc = 0x1B;

// A byte below 80h on its own: Ctrl-letters are their control codes, DEL is Backspace
// like 08h, and NUL is Ctrl-@ (which has a scan code and no character).
KeyCode PlainByteKey(unsigned char b) {
  if (b == 0x7F) return key::Backspace;
  if (b == 0x00) return 0x0300;
  return b;
}

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

constexpr size_t kIncomplete = 0;
constexpr size_t kMalformed = std::string_view::npos;

// Where an escape sequence of the CSI or SS3 kind ends (one past its last byte), so that
// one the table does not know is dropped whole instead of typed as characters.
size_t SequenceEnd(std::string_view bytes) {
  if (bytes[1] == '[') {
    for (size_t i = 2; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      // rxvt ends its shifted keys with "$", which is otherwise an intermediate byte.
      if ((b >= 0x40 && b <= 0x7E) || b == '$') return i + 1;
      if (b < 0x20 || b > 0x3F) return kMalformed;
    }
    return kIncomplete;
  }
  // SS3: one final byte, after an optional modifier digit.
  size_t i = 2;
  if (i < bytes.size() && bytes[i] >= '1' && bytes[i] <= '9') ++i;
  if (i >= bytes.size()) return kIncomplete;
  const auto b = static_cast<unsigned char>(bytes[i]);
  return b >= 0x40 && b <= 0x7E ? i + 1 : kMalformed;
}

// The length of the mouse report bytes begin with, after its "Esc [": "<", three numbers
// and M or m, or "M" and three bytes; 0 when they begin with none.
size_t WholeReport(std::string_view bytes) {
  if (bytes.size() >= 4 && bytes[0] == 'M') {
    for (size_t i = 1; i < 4; ++i) {
      if (static_cast<unsigned char>(bytes[i]) < 0x20) return 0;
    }
    return 4;
  }
  if (bytes.empty() || bytes[0] != '<') return 0;
  int numbers = 0;
  bool digits = false;
  for (size_t i = 1; i < bytes.size() && i < 32; ++i) {
    const char b = bytes[i];
    if (b >= '0' && b <= '9') {
      digits = true;
    } else if (b == ';' && digits && numbers < 2) {
      ++numbers;
      digits = false;
    } else {
      return (b == 'M' || b == 'm') && digits && numbers == 2 ? i + 1 : 0;
    }
  }
  return 0;
}

// A report's three numbers as an event; none for one out of range or of no use here.
std::optional<MouseEvent> MouseFromReport(const int (&v)[3], bool release) {
  const int code = v[0];
  const int col = v[1];
  const int row = v[2];
  constexpr int kShift = 4, kAlt = 8, kCtrl = 16, kMotion = 32, kWheel = 64, kMore = 128;
  if (row < 1 || col < 1 || row > KeyDecoder::kMaxMouseCell || col > KeyDecoder::kMaxMouseCell ||
      code >= kMore) {
    return std::nullopt;
  }
  MouseEvent e;
  e.shift = (code & kShift) != 0;
  e.alt = (code & kAlt) != 0;
  e.ctrl = (code & kCtrl) != 0;
  e.row = row;
  e.col = col;
  const int low = code & 3;
  if ((code & kWheel) != 0) {
    // Sideways wheels (low 2 and 3) have nothing to do here; a wheel has no release.
    if (low > 1 || release || (code & kMotion) != 0) return std::nullopt;
    e.button = low == 0 ? MouseButton::WheelUp : MouseButton::WheelDown;
    return e;
  }
  if (low == 3) return std::nullopt;  // moving with no button held
  constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
  e.button = kButtons[low];
  e.action = release                 ? MouseAction::Release
             : (code & kMotion) != 0 ? MouseAction::Drag
                                     : MouseAction::Press;
  return e;
}

}  // namespace

void KeyTable::Add(std::string sequence, KeyCode code) {
  longest_ = std::max(longest_, sequence.size());
  sequences_[std::move(sequence)] = code;
}

std::optional<KeyCode> KeyTable::Find(std::string_view sequence) const {
  auto it = sequences_.find(sequence);
  if (it == sequences_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::pair<size_t, KeyCode>> KeyTable::LongestMatch(std::string_view bytes) const {
  for (size_t len = std::min(bytes.size(), longest_); len > 0; --len) {
    auto it = sequences_.find(bytes.substr(0, len));
    if (it != sequences_.end()) return std::pair{len, it->second};
  }
  return std::nullopt;
}

bool KeyTable::IsPartial(std::string_view bytes) const {
  // Sequences that begin with bytes sort right at or after it.
  auto it = sequences_.lower_bound(bytes);
  if (it != sequences_.end() && it->first == bytes) ++it;
  return it != sequences_.end() && it->first.starts_with(bytes);
}

void KeyDecoder::Push(std::string_view bytes, Millis now) {
  // Bytes that waited past the Esc wait belong to no sequence of the new ones.
  Advance(now);
  pending_.append(bytes);
  lastByte_ = now;
  Decode(false);
}

void KeyDecoder::Advance(Millis now) {
  if (!pending_.empty() && now - lastByte_ >= escWait_) Decode(true);
}

std::optional<KeyDecoder::Millis> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastByte_ + escWait_;
}

KeyCode KeyDecoder::Take() {
  KeyCode k = keys_.front();
  keys_.pop_front();
  if (k == key::Mouse) {
    lastMouse_ = mice_.front();
    mice_.pop_front();
  }
  return k;
}

void KeyDecoder::Decode(bool expired) {
  // The bytes used are dropped once at the end: a paste is one pass, not one move a key.
  size_t at = tail_.Waiting() ? DropTail(pending_) : 0;
  while (at < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(at);
    const auto b = static_cast<unsigned char>(rest[0]);
    size_t used = 1;
    if (b == kEsc) {
      used = DecodeEscape(rest, expired);
    } else if (b >= 0x80) {
      used = DecodeHighByte(rest, expired);
    } else {
      Emit(PlainByteKey(b));
    }
    if (used == 0) break;
    at += used;
  }
  pending_.erase(0, at);
}

size_t KeyDecoder::DecodeEscape(std::string_view bytes, bool expired) {
  if (bytes.size() >= 3 && bytes[1] == '[' && bytes[2] == '<') return DecodeMouse(bytes, expired);
  // Unless the terminal's own keys use its start (a function key on a few consoles).
  if (bytes.size() >= 3 && bytes[1] == '[' && bytes[2] == 'M' && !table_.Find("\x1b[M")) {
    return DecodeX10Mouse(bytes, expired);
  }
  if (!expired && table_.IsPartial(bytes)) return 0;
  if (auto match = table_.LongestMatch(bytes)) {
    Emit(match->second);
    return match->first;
  }
  if (bytes.size() == 1) {
    Emit(key::Esc);
    tail_ = Tail{.introBytes = 1};  // the rest of a mouse report may come late
    return 1;
  }
  const auto next = static_cast<unsigned char>(bytes[1]);
  if (next == '[' || next == 'O') {
    const size_t end = SequenceEnd(bytes);
    if (end == kIncomplete && !expired) return 0;
    if (end != kIncomplete && end != kMalformed) return end;
    // Cut short or malformed: Alt with "[" or "O", then the rest as it comes.
    if (bytes.size() == 2 && next == '[') tail_ = Tail{.introBytes = 2};
  }
  if (next != kEsc) {
    if (auto alt = AltKeyCode(next)) {
      Emit(*alt);
      return 2;
    }
  }
  // Esc, then whatever follows on its own.
  Emit(key::Esc);
  return 1;
}

size_t KeyDecoder::DecodeMouse(std::string_view bytes, bool expired) {
  // Longer than any real report: given up on, so that no stream of digits piles up.
  constexpr size_t kLongest = 32;
  constexpr int kTooLarge = 1 << 20;
  int values[3] = {0, 0, 0};
  int count = 0;
  bool digits = false;
  bool malformed = false;
  for (size_t i = 3; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (i >= kLongest) {
      // Given up on, with the rest of its numbers and its end.
      while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
      const bool ends = i < bytes.size() && bytes[i] >= 0x40 && bytes[i] <= 0x7E;
      return ends ? i + 1 : i;
    }
    if (b >= '0' && b <= '9') {
      values[count] = std::min(values[count] * 10 + (b - '0'), kTooLarge);
      digits = true;
    } else if (b == ';') {
      if (!digits || count == 2) malformed = true;
      if (count < 2) ++count;
      digits = false;
    } else if (b == 'M' || b == 'm') {
      if (!malformed && digits && count == 2) {
        if (auto e = MouseFromReport(values, b == 'm')) {
          mice_.push_back(*e);
          Emit(key::Mouse);
        }
      }
      return i + 1;
    } else if (b >= 0x40 && b <= 0x7E && digits && count == 2) {
      return i + 1;  // some other sequence's end: dropped whole
    } else if (b >= 0x20 && b <= 0x7E) {
      malformed = true;  // a broken report is still dropped up to its end
    } else {
      return i;  // cut short; what follows is read on its own
    }
  }
  if (!expired && bytes.size() < kLongest) return 0;
  // The rest of it came too late: it is dropped when it comes.
  if (bytes.size() < kLongest) tail_ = Tail{.sgr = true};
  return bytes.size();
}

size_t KeyDecoder::DecodeX10Mouse(std::string_view bytes, bool expired) {
  constexpr size_t kLength = 6;  // Esc [ M, then button, column and row, each plus 32
  if (bytes.size() < kLength) {
    if (!expired) return 0;
    // Its last bytes came too late: they are dropped when they come.
    tail_ = Tail{.x10Bytes = kLength - bytes.size()};
    return bytes.size();
  }
  int values[3];
  for (size_t i = 0; i < 3; ++i) values[i] = static_cast<unsigned char>(bytes[3 + i]) - 32;
  // Without the SGR form a release names no button; the left is the one that drags.
  const bool release = (values[0] & 0x63) == 3;
  if (release) values[0] &= ~3;
  if (auto e = MouseFromReport(values, release)) {
    mice_.push_back(*e);
    Emit(key::Mouse);
  }
  return kLength;
}

size_t KeyDecoder::DropTail(std::string_view bytes) {
  if (tail_.introBytes > 0) {
    // Only a whole report in what came next is taken for the rest of one.
    const std::string_view rest = tail_.introBytes == 1 ? "[" : "";
    tail_ = {};
    if (!bytes.starts_with(rest)) return 0;
    const size_t report = WholeReport(bytes.substr(rest.size()));
    return report > 0 ? rest.size() + report : 0;
  }
  size_t used = 0;
  while (used < bytes.size() && tail_.x10Bytes > 0 &&
         static_cast<unsigned char>(bytes[used]) >= 0x20) {
    ++used;
    --tail_.x10Bytes;
  }
  if (tail_.x10Bytes > 0 && used < bytes.size()) tail_ = {};  // not a report's byte
  while (tail_.sgr && used < bytes.size()) {
    const char b = bytes[used];
    if ((b >= '0' && b <= '9') || b == ';') {
      ++used;
    } else {
      if (b == 'M' || b == 'm') ++used;
      tail_ = {};
    }
  }
  return used;
}

size_t KeyDecoder::DecodeHighByte(std::string_view pending, bool expired) {
  const auto lead = static_cast<unsigned char>(pending[0]);
  if (const size_t len = Utf8Length(lead); len > 0) {
    size_t have = 1;
    while (have < len && have < pending.size() &&
           IsContinuation(static_cast<unsigned char>(pending[have]))) {
      ++have;
    }
    if (have == len) {
      size_t used = 0;
      if (auto cp = DecodeUtf8(pending.substr(0, len), used)) {
        // A character code page 437 lacks cannot be typed; it is dropped.
        if (auto code = Cp437FromUnicode(*cp)) Emit(*code);
        return len;
      }
    } else if (have == pending.size() && !expired) {
      return 0;  // the rest of the character may be in the next read
    }
  }
  if (utf8_) return 1;  // a stray byte
  if (auto alt = AltKeyCode(lead & 0x7F)) Emit(*alt);
  return 1;
}

}  // namespace mosaikon
