#pragma once
#include <bitset>
#include <cstddef>
#include <deque>
#include <span>
#include <stdexcept>
#include <string_view>

#include "screen/key_code.h"
#include "screen/mouse_event.h"

namespace mosaikon {

// Thrown by a key source that will never deliver another key (the terminal went away, or
// a test script ran out).
struct InputClosed : std::runtime_error {
  InputClosed() : std::runtime_error("input closed") {}
};

// Where keys come from: the terminal front end, or a script in tests. Waiting is where the
// display is brought up to date.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Never blocks; the key stays waiting.
  virtual bool KeyReady() = 0;
  // Blocks until a key is waiting, without taking it.
  virtual void WaitKey() = 0;
  // Takes the waiting key, waiting first if there is none.
  virtual KeyCode ReadKey() = 0;
  // The report behind the last key::Mouse ReadKey gave.
  virtual MouseEvent LastMouse() const { return {}; }
  // Takes the character keys (no scan code) of chars waiting at the front, at most
  // out.size(), into out, without waiting, reading or drawing; how many it took. A source
  // may always take none: the keys then come one at a time from ReadKey.
  virtual size_t TakeCharacters(std::span<KeyCode> /*out*/, const std::bitset<256>& /*chars*/) {
    return 0;
  }
};

// A place in a dialog where a left click stands for keys: row, columns first..last, and
// the keys (each byte a character key).
struct ClickTarget {
  int row;
  int first;
  int last;
  std::string_view keys;
};

// The keyboard as the editor sees it.
class Keyboard {
 public:
  explicit Keyboard(KeySource& source) : source_(source) {}
  // The next key. Mouse reports are passed over, so that nothing is answered by a click it
  // did not ask for; a left click on one of the click targets gives that target's keys.
  KeyCode GetKey();
  // The next key, or key::Mouse for a mouse report (then Mouse() tells what it was).
  KeyCode GetKeyOrMouse();
  const MouseEvent& Mouse() const { return mouse_; }
  // A key read too early (a press waiting for its release met a key): it comes next.
  void Unread(KeyCode key) { clicked_.push_front(key); }
  bool KeyReady() { return !clicked_.empty() || source_.KeyReady(); }
  // Character keys of chars waiting next, as KeySource::TakeCharacters; none while keys
  // of a click wait.
  size_t TakeCharacters(std::span<KeyCode> out, const std::bitset<256>& chars) {
    return clicked_.empty() ? source_.TakeCharacters(out, chars) : 0;
  }
  void WaitKey() {
    if (clicked_.empty()) source_.WaitKey();
  }
  // The same, passing over the release of a button: a click that answered a question is
  // over only when its release comes, which is no key of its own.
  void WaitKeyPastRelease();

  // Click targets for as long as it lives; the ones before come back after.
  class ClickTargets {
   public:
    ClickTargets(Keyboard& keyboard, std::span<const ClickTarget> targets)
        : keyboard_(keyboard), before_(keyboard.targets_) {
      keyboard.targets_ = targets;
    }
    ~ClickTargets() { keyboard_.targets_ = before_; }
    ClickTargets(const ClickTargets&) = delete;
    ClickTargets& operator=(const ClickTargets&) = delete;

   private:
    Keyboard& keyboard_;
    std::span<const ClickTarget> before_;
  };

 private:
  KeyCode ReadSourceKey();
  // The keys of the click target a mouse report hits, queued.
  void QueueClickKeys();

  KeySource& source_;
  MouseEvent mouse_;
  std::span<const ClickTarget> targets_;
  std::deque<KeyCode> clicked_;
};

}  // namespace mosaikon
