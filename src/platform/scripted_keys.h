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
    return key;
  }

 private:
  std::deque<KeyCode> keys_;
};

}  // namespace mosaikon
