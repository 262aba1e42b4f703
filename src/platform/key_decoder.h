#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/key_code.h"
#include "screen/mouse_event.h"

namespace mosaikon {

// One key string of a terminal description: its capability name and the bytes it sends.
struct TerminfoKey {
  std::string cap;
  std::string value;
};

// The escape sequences a terminal sends for its keys, each with the KeyCode it stands for.
class KeyTable {
 public:
  void Add(std::string sequence, KeyCode code);
  std::optional<KeyCode> Find(std::string_view sequence) const;
  // The longest sequence of the table that bytes begins with: its length and code.
  std::optional<std::pair<size_t, KeyCode>> LongestMatch(std::string_view bytes) const;
  // True when bytes is the beginning of a longer sequence, so more bytes may follow.
  bool IsPartial(std::string_view bytes) const;
  size_t Size() const { return sequences_.size(); }

 private:
  std::map<std::string, KeyCode, std::less<>> sequences_;
  size_t longest_ = 0;
};

// The capability names BuildKeyTable understands; what a terminfo reader should look up.
std::vector<std::string> KeyCapNames();

// The table for one terminal: the xterm-style, rxvt and Linux console sequences that
// descriptions often lack, overlaid with the description's own key strings.
KeyTable BuildKeyTable(std::span<const TerminfoKey> caps);

// The Alt code of a character typed with Alt (letters, digits, "-", "=" and a few more).
std::optional<KeyCode> AltKeyCode(unsigned char c);

// Bytes in, KeyCodes out; a mouse report (SGR or X10 form) is key::Mouse, its details kept. Time is
// handed in by the caller, so that an Esc on its own (recognised once no further byte has come for
// the Esc wait) and sequences split across reads behave the same in tests as at a terminal.
class KeyDecoder {
 public:
  using Millis = std::chrono::milliseconds;
  static constexpr Millis kEscWait{40};

  // utf8Input: bytes of 80h and above are UTF-8. Otherwise a well-formed UTF-8 character
  // is still taken as one, and any other such byte is Alt with the meta bit.
  KeyDecoder(const KeyTable& table, bool utf8Input, Millis escWait = kEscWait)
      : table_(table), utf8_(utf8Input), escWait_(escWait) {}

  // Bytes read at time now.
  void Push(std::string_view bytes, Millis now);
  // The clock has reached now: settles waiting bytes once the Esc wait is over.
  void Advance(Millis now);
  // When Advance should be called if no byte comes first; none when nothing waits.
  std::optional<Millis> Deadline() const;
  // Forgets bytes of an unfinished sequence (the terminal was handed to another program).
  void DropPending() {
    pending_.clear();
    tail_ = {};
  }

  bool HasKey() const { return !keys_.empty(); }
  KeyCode Front() const { return keys_.front(); }
  // Takes the first key; for key::Mouse, LastMouse() then tells what the report was.
  KeyCode Take();
  const MouseEvent& LastMouse() const { return lastMouse_; }

  // The largest row or column a mouse report may name.
  static constexpr int kMaxMouseCell = 9999;

 private:
  // Decodes as much of pending_ as is complete; expired: no more bytes are coming.
  void Decode(bool expired);
  // Each returns the bytes used, 0 to wait for more.
  size_t DecodeEscape(std::string_view bytes, bool expired);
  size_t DecodeHighByte(std::string_view bytes, bool expired);
  // "CSI < button ; column ; row M" (press, drag) or "... m" (release).
  size_t DecodeMouse(std::string_view bytes, bool expired);
  // "CSI M" and three bytes, from a terminal without the SGR form.
  size_t DecodeX10Mouse(std::string_view bytes, bool expired);
  // Drops what is left of a report that was given up on; the bytes used.
  size_t DropTail(std::string_view bytes);
  void Emit(KeyCode key) { keys_.push_back(key); }

  const KeyTable& table_;
  bool utf8_;
  Millis escWait_;
  std::string pending_;
  Millis lastByte_{0};
  std::deque<KeyCode> keys_;
  // The reports behind the key::Mouse codes in keys_, in order.
  std::deque<MouseEvent> mice_;
  MouseEvent lastMouse_;
  // What remains to come of a mouse report that was given up on, so that none of it is
  // typed when it comes late.
  struct Tail {
    size_t x10Bytes = 0;
    bool sgr = false;  // its numbers and final byte
    // Esc (1) or Esc [ (2) went as keys: a whole report's rest may follow.
    size_t introBytes = 0;
    bool Waiting() const { return x10Bytes > 0 || sgr || introBytes > 0; }
  };
  Tail tail_;
};

}  // namespace mosaikon
