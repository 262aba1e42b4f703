#include <gtest/gtest.h>

#include "editor/edit_loop.h"

namespace mosaikon {
namespace {

// Every key finds the row a walk down the key table finds first: the indexed lookup keeps the
// table's order, its runs of scan codes, and keys with both a scan code and a character.
TEST(KeyLookup, EveryKeyFindsTheFirstRowThatTakesIt) {
  const auto walk = [](int key) -> const EditLoop::Binding* {
    for (const EditLoop::Binding& b : EditLoop::Bindings()) {
      const int step = b.first == b.last ? 1 : 0x100;
      for (int k = b.first; k <= b.last; k += step) {
        if (k == key) return &b;
      }
    }
    return nullptr;
  };
  int bound = 0;
  for (int key = 0; key <= 0xFFFF; ++key) {
    const EditLoop::Binding* found = EditLoop::Find(static_cast<KeyCode>(key));
    ASSERT_EQ(found, walk(key)) << std::hex << key;
    bound += found != nullptr;
  }
  EXPECT_GT(bound, 0);
}

}  // namespace
}  // namespace mosaikon
