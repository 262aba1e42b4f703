/*
 * Hashes bytes fed in pieces with XXH3 from xxHash, keeping the library's state out of the header.
 */
#include "picture/picture_fingerprint.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace mosaikon {

struct FingerprintHasher::State {
  XXH3_state_t xxh;
};

FingerprintHasher::FingerprintHasher() : state_(std::make_unique<State>()) {
  XXH3_128bits_reset(&state_->xxh);
}

// Defined here because unique_ptr can delete State only where it is a complete type.
FingerprintHasher::~FingerprintHasher() = default;

void FingerprintHasher::AddBytes(const void* bytes, size_t size) {
  if (size > 0) XXH3_128bits_update(&state_->xxh, bytes, size);
}

PictureFingerprint FingerprintHasher::Result() const {
  const XXH128_hash_t hash = XXH3_128bits_digest(&state_->xxh);
  return {hash.low64, hash.high64};
}

}  // namespace mosaikon
