#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace mosaikon {

// A 128-bit hash of a picture: two pictures that differ give the same one with a chance of
// one in 2^128, so it stands for a copy of the picture where only equality is asked.
struct PictureFingerprint {
  uint64_t low = 0;
  uint64_t high = 0;
  friend bool operator==(const PictureFingerprint&, const PictureFingerprint&) = default;
};

// Bytes fed in pieces; the result is the same however they are cut.
class FingerprintHasher {
 public:
  FingerprintHasher();
  ~FingerprintHasher();
  FingerprintHasher(const FingerprintHasher&) = delete;
  FingerprintHasher& operator=(const FingerprintHasher&) = delete;

  template <typename T, size_t N>
  void Add(std::span<T, N> items) {
    AddBytes(items.data(), items.size_bytes());
  }
  template <typename T, size_t N>
  void Add(const std::array<T, N>& items) {
    AddBytes(items.data(), sizeof items);
  }
  PictureFingerprint Result() const;

 private:
  void AddBytes(const void* bytes, size_t size);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mosaikon
