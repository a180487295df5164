// A running hash of what goes into a frame's picture, so a frame whose inputs are all the same as the last
// one's can present that picture again instead of drawing it anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

class FrameSignature {
 public:
  // Mixes in the bytes of a plain value (numbers, pointers, vectors and matrices of numbers).
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&value, sizeof value);
  }
  // Eight bytes at a time, so hashing a frame's few thousand vertices stays far below a millisecond.
  void AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Mix(word);
    }
    if (i < size) {
      uint64_t word = 0;
      std::memcpy(&word, bytes + i, size - i);
      Mix(word ^ (uint64_t(size - i) << 56));
    }
  }
  uint64_t Value() const { return hash_; }

 private:
  void Mix(uint64_t word) {
    hash_ ^= word + 0x9e3779b97f4a7c15ull + (hash_ << 6) + (hash_ >> 2);
    hash_ *= 0xff51afd7ed558ccdull;
    hash_ ^= hash_ >> 33;
  }
  uint64_t hash_ = 0xcbf29ce484222325ull;
};
