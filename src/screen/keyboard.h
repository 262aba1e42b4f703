#pragma once
#include <stdexcept>

#include "screen/key_code.h"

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
};

// The keyboard as the editor sees it.
class Keyboard {
 public:
  explicit Keyboard(KeySource& source) : source_(source) {}
  KeyCode GetKey();
  bool KeyReady() { return source_.KeyReady(); }
  void WaitKey() { source_.WaitKey(); }

 private:
  KeySource& source_;
};

}  // namespace mosaikon
