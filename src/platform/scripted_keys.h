#pragma once
#include <deque>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "screen/keyboard.h"

namespace mosaikon {

// The headless front end's keyboard: a queue of keys a test fills. When it runs dry the
// program sees its input closed.
class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys() = default;
  ScriptedKeys(std::initializer_list<KeyCode> keys) : keys_(keys) {}

  void Push(KeyCode key) { keys_.push_back(key); }
  void Push(std::initializer_list<KeyCode> keys) { keys_.insert(keys_.end(), keys); }
  // A mouse report, as the terminal front end would give it.
  void Push(const MouseEvent& event) {
    keys_.push_back(key::Mouse);
    mice_.push_back(event);
  }
  void Push(std::initializer_list<MouseEvent> events) {
    for (const MouseEvent& e : events) Push(e);
  }
  // Each byte of text as a character key.
  void Type(std::string_view text) {
    for (unsigned char c : text) keys_.push_back(c);
  }
  size_t Pending() const { return keys_.size(); }
  // Called whenever the program waits for a key, so that a test can look at the screen as
  // the user would see it then.
  std::function<void()> onWait;

  bool KeyReady() override { return !keys_.empty(); }
  void WaitKey() override {
    if (onWait) onWait();
    if (keys_.empty()) throw InputClosed();
  }
  KeyCode ReadKey() override {
    WaitKey();
    KeyCode key = keys_.front();
    keys_.pop_front();
    if (key == key::Mouse) {
      // A bare key::Mouse pushed as a key stands for a left press at the first cell.
      last_ = mice_.empty() ? MouseEvent{} : mice_.front();
      if (!mice_.empty()) mice_.pop_front();
    }
    return key;
  }
  MouseEvent LastMouse() const override { return last_; }
  size_t TakeCharacters(std::span<KeyCode> out, const std::bitset<256>& chars) override {
    size_t n = 0;
    while (n < out.size() && !keys_.empty() && keys_.front() < chars.size() &&
           chars[keys_.front()]) {
      out[n++] = keys_.front();
      keys_.pop_front();
    }
    return n;
  }

 private:
  std::deque<KeyCode> keys_;
  std::deque<MouseEvent> mice_;
  MouseEvent last_;
};

}  // namespace mosaikon
