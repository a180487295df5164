// The random numbers of both devices: a 64-bit Mersenne Twister mapped to ranges by hand, so that a seed
// gives the same draws with every standard library (the distributions of <random> differ between them).
#pragma once

#include <cstdint>
#include <random>

class RandomSource {
 public:
  // Starts from `seed`.
  explicit RandomSource(uint64_t seed) : engine_(seed) {}
  // Restarts the sequence from `seed`.
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t Int(int32_t minInclusive, int32_t maxExclusive);
  // A uniform real in [minInclusive, maxInclusive], both ends reachable; minInclusive when they are equal.
  float Float(float minInclusive, float maxInclusive);
  // A seed from the system's entropy source.
  static uint64_t SystemSeed();

 private:
  std::mt19937_64 engine_;
};
