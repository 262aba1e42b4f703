#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include "platform/scripted_keys.h"

namespace mosaikon {
namespace {

TEST(Keyboard, GreyKeysCountByTheirScanCodeAndCharactersByTheirCharacter) {
  struct Case {
    KeyCode read;
    KeyCode got;
  };
  const Case cases[] = {
      {0x48E0, key::Up},     // grey Up: the E0h marker goes
      {0x53E0, key::Del},    // grey Del
      {0x1CE0, 0x1C00},      // grey Enter keeps only its scan code too
      {0x00E0, 0x00E0},      // a typed alpha has no scan code: it stays a character
      {0x1C0D, key::Enter},  // a character key's scan code goes
      {0x1E61, 'a'},        {key::F1, key::F1}, {key::AltX, key::AltX},
  };
  for (const Case& c : cases) {
    ScriptedKeys keys{c.read};
    Keyboard keyboard(keys);
    EXPECT_EQ(keyboard.GetKey(), c.got) << std::hex << c.read;
  }
}

}  // namespace
}  // namespace mosaikon
