/*
 * Checks that buffers are charged to the heap when taken and credited when given back, and that a
 * request too large for it reaches the failure callback.
 */
#include "windows/window_buffers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "windows/fatal_error.h"
#include "windows/heap.h"

namespace mosaikon {
namespace {

// A heap of 100 bytes; the failures the buffers report are kept instead of ending anything.
struct WindowBuffersTest : ::testing::Test {
  Heap heap{100};
  std::vector<uint16_t> failures;
  // Declared last because it uses the heap and its callback writes to failures; both must outlive
  // it.
  WindowBuffers buffers{heap, [this](uint16_t code) { failures.push_back(code); }};
};

TEST_F(WindowBuffersTest, ABufferIsCountedUntilItIsGivenBack) {
  std::vector<ScreenCell> buffer = buffers.TakeBuffer(40, 80);
  EXPECT_EQ(buffer.size(), 40u);
  EXPECT_EQ(heap.Used(), 80u);
  // Exactly the 20 bytes left are enough, and checking takes none of them.
  buffers.CheckHeap(20);
  EXPECT_EQ(heap.Used(), 80u);
  EXPECT_EQ(buffers.LargestHeapBlock(), 20u);
  buffers.GiveBack(buffer, 80);
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(heap.Used(), 0u);
  EXPECT_TRUE(failures.empty());
}

TEST_F(WindowBuffersTest, WhatTheHeapCannotGiveIsReportedAsTheHeapError) {
  buffers.CheckHeap(101);
  // The byte count decides, not the 10 cells, and a refused request is not charged.
  std::vector<ScreenCell> buffer = buffers.TakeBuffer(10, 101);
  EXPECT_EQ(failures, (std::vector<uint16_t>{kErrorHeap, kErrorHeap}));
  EXPECT_EQ(heap.Used(), 0u);
}

}  // namespace
}  // namespace mosaikon
