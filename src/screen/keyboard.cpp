#include "screen/keyboard.h"

namespace mosaikon {

KeyCode Keyboard::ReadSourceKey() {
  if (!clicked_.empty()) {
    const KeyCode key = clicked_.front();
    clicked_.pop_front();
    return key;
  }
  KeyCode key = source_.ReadKey();
  if (key == key::Mouse) {
    mouse_ = source_.LastMouse();
    return key;
  }
  // A grey key comes with the E0h marker as its character; only its scan code counts.
  if (ScanOf(key) != 0 && CharOf(key) == 0xE0) key &= 0xFF00;
  // A character wins over its scan code: 1E61h becomes 0061h, while 48E0h has already become
  // 4800h.
  if (CharOf(key) != 0) key &= 0x00FF;
  return key;
}

void Keyboard::QueueClickKeys() {
  if (!mouse_.Is(MouseAction::Press, MouseButton::Left)) return;
  for (const ClickTarget& t : targets_) {
    if (mouse_.row == t.row && mouse_.col >= t.first && mouse_.col <= t.last) {
      for (unsigned char c : t.keys) clicked_.push_back(c);
      return;
    }
  }
}

KeyCode Keyboard::GetKey() {
  for (;;) {
    const KeyCode key = ReadSourceKey();
    if (key != key::Mouse) return key;
    QueueClickKeys();
  }
}

void Keyboard::WaitKeyPastRelease() {
  for (;;) {
    WaitKey();
    if (!clicked_.empty()) return;
    const KeyCode key = ReadSourceKey();
    if (key == key::Mouse && mouse_.action == MouseAction::Release) continue;
    Unread(key);  // mouse_ still holds a report read here
    return;
  }
}

KeyCode Keyboard::GetKeyOrMouse() {
  return ReadSourceKey();
}

}  // namespace mosaikon
