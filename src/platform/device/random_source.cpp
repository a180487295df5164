#include "platform/device/random_source.h"

#include <algorithm>

int32_t RandomSource::Int(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - int64_t{minInclusive});
  // Rejects the top sliver of draws that would make the low values likelier than the high ones.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int32_t>(int64_t{minInclusive} + static_cast<int64_t>(draw % span));
}

float RandomSource::Float(float minInclusive, float maxInclusive) {
  constexpr uint64_t kSteps = uint64_t{1} << 24;  // a float's mantissa: finer steps would round away
  const double t = static_cast<double>(engine_() % (kSteps + 1)) / static_cast<double>(kSteps);
  const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  const float lo = std::min(minInclusive, maxInclusive);
  const float hi = std::max(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(value), lo, hi);
}

uint64_t RandomSource::SystemSeed() {
  std::random_device device;
  return (uint64_t{device()} << 32) ^ device();
}
