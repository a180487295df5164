#include "platform/backend/sdl/world/world_particles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kMaxCount = 4096;

// A well-mixed hash of (seed, particle, channel) to [0, 1).
float Random01(uint32_t seed, uint32_t index, uint32_t channel) {
  uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u ^ (channel + 1u) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return float(h >> 8) * (1.0f / 16777216.0f);
}

float Range(uint32_t seed, uint32_t index, uint32_t channel, float lo, float hi) {
  return lo + (hi - lo) * Random01(seed, index, channel);
}

glm::vec4 ToVec(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

const Color kConfettiColors[] = {{0.98f, 0.38f, 0.62f, 1}, {0.99f, 0.80f, 0.25f, 1},
                                 {0.45f, 0.78f, 0.98f, 1}, {0.62f, 0.45f, 0.95f, 1},
                                 {0.45f, 0.90f, 0.62f, 1}, {1.00f, 0.60f, 0.35f, 1}};
const Color kSparkleColors[] = {{1.0f, 0.97f, 0.80f, 1}, {1.0f, 0.88f, 0.55f, 1}, {0.95f, 0.90f, 1.0f, 1}};
const Color kHeartColors[] = {{0.98f, 0.30f, 0.50f, 1}, {1.0f, 0.52f, 0.70f, 1}, {0.90f, 0.18f, 0.36f, 1}};

glm::vec4 PickColor(const EffectSample& e, uint32_t i, std::span<const Color> fallback) {
  std::span<const Color> palette = e.palette.empty() ? fallback : e.palette;
  size_t k = std::min(palette.size() - 1, size_t(Random01(e.seed, i, 0) * float(palette.size())));
  return ToVec(palette[k]);
}

// 1 while the effect plays, easing to 0 over the last `tail` seconds.
float FadeOut(float t, float duration, float tail) {
  return std::clamp((duration - t) / tail, 0.0f, 1.0f);
}

void Confetti(const EffectSample& e, uint32_t i, std::vector<GlParticle>& out) {
  const float delay = Range(e.seed, i, 1, 0, 0.18f);
  const float t = e.elapsed - delay;
  if (t < 0) return;
  const float angle = Range(e.seed, i, 2, 0, 2 * kPi);
  // A burst about half a metre high and a metre and a half wide around the emitter.
  const float out0 = Range(e.seed, i, 3, 0.6f, 2.4f), up0 = Range(e.seed, i, 4, 0.8f, 2.0f);
  // Air drag k and terminal fall speed: the pieces shoot out, stall and drift down.
  const float k = 2.6f, fall = Range(e.seed, i, 5, 0.3f, 0.55f);
  const float gone = (1 - std::exp(-k * t)) / k;
  glm::vec3 v0(std::cos(angle) * out0, up0, std::sin(angle) * out0 * 0.5f);
  glm::vec3 p = v0 * gone + glm::vec3(0, -fall, 0) * (t - gone);
  // Flutter from side to side as each piece tumbles.
  const float flutter = Range(e.seed, i, 6, 4, 8), phase = Range(e.seed, i, 7, 0, 2 * kPi);
  p.x += 0.05f * std::sin(flutter * t + phase);
  GlParticle particle;
  particle.position = e.origin + p * e.scale;
  particle.size = Range(e.seed, i, 8, 0.035f, 0.06f) * e.scale;
  particle.color = PickColor(e, i, kConfettiColors);
  particle.color.a *= FadeOut(e.elapsed, e.duration, 0.5f);
  particle.rotation = phase + Range(e.seed, i, 9, -9, 9) * t;
  particle.shape = 1;
  out.push_back(particle);
}

void Sparkle(const EffectSample& e, uint32_t i, std::vector<GlParticle>& out) {
  // A cloud around the emitter, taller than wide, that rises slowly.
  const float a = Range(e.seed, i, 1, 0, 2 * kPi), r = std::sqrt(Random01(e.seed, i, 2));
  glm::vec3 p(std::cos(a) * r * 0.55f, Range(e.seed, i, 3, -0.9f, 0.9f), std::sin(a) * r * 0.3f);
  p.y += 0.12f * e.elapsed;
  const float period = Range(e.seed, i, 4, 0.5f, 1.1f), phase = Random01(e.seed, i, 5);
  const float s = std::sin(kPi * std::fmod(e.elapsed / period + phase, 1.0f));
  const float twinkle = s * s;
  const float fadeIn = std::clamp(e.elapsed / 0.25f, 0.0f, 1.0f);
  GlParticle particle;
  particle.position = e.origin + p * e.scale;
  particle.size = Range(e.seed, i, 6, 0.08f, 0.17f) * (0.35f + 0.65f * twinkle) * e.scale;
  particle.color = PickColor(e, i, kSparkleColors);
  particle.color.a *= twinkle * fadeIn * FadeOut(e.elapsed, e.duration, 0.6f);
  particle.shape = 0;
  if (particle.color.a > 0.01f) out.push_back(particle);
}

void Heart(const EffectSample& e, uint32_t i, std::vector<GlParticle>& out) {
  // Each heart lives `life` seconds; they set off one after another while the effect plays.
  const float life = 1.6f;
  const float delay = Range(e.seed, i, 1, 0, std::max(0.0f, e.duration - life));
  const float t = e.elapsed - delay;
  if (t < 0 || t > life) return;
  glm::vec3 start(Range(e.seed, i, 2, -0.6f, 0.6f), Range(e.seed, i, 3, -0.8f, 0.2f),
                  Range(e.seed, i, 4, -0.2f, 0.2f));
  const float rise = Range(e.seed, i, 5, 0.35f, 0.7f), sway = Range(e.seed, i, 6, 1.5f, 3.0f);
  const float phase = Range(e.seed, i, 7, 0, 2 * kPi);
  glm::vec3 p = start + glm::vec3(0.08f * std::sin(sway * t + phase), rise * t, 0);
  const float size = Range(e.seed, i, 8, 0.06f, 0.1f) * std::min(1.0f, t / 0.2f) * e.scale;
  glm::vec4 color = PickColor(e, i, kHeartColors);
  color.a *= FadeOut(t, life, 0.4f) * FadeOut(e.elapsed, e.duration, 0.5f);
  // Two bars tilted 45 degrees each way; their lower ends meet in the heart's point, their upper ends are
  // the lobes.
  const glm::vec3 right = e.cameraRight * (size * 0.2f);
  for (int side = 0; side < kParticlesPerHeart; ++side) {
    GlParticle bar;
    bar.position = e.origin + p * e.scale + (side == 0 ? -right : right);
    bar.size = size;
    bar.color = color;
    bar.rotation = side == 0 ? -kPi / 4 : kPi / 4;
    bar.shape = 1;
    out.push_back(bar);
  }
}

}  // namespace

void AppendEffectParticles(const EffectSample& effect, std::vector<GlParticle>& out) {
  if (effect.elapsed < 0 || effect.elapsed > effect.duration) return;
  const uint32_t count = uint32_t(std::clamp(effect.count, 0, kMaxCount));
  for (uint32_t i = 0; i < count; ++i) {
    switch (effect.kind) {
      case ParticleSystem::Kind::Confetti:
        Confetti(effect, i, out);
        break;
      case ParticleSystem::Kind::Sparkles:
        Sparkle(effect, i, out);
        break;
      case ParticleSystem::Kind::Hearts:
        Heart(effect, i, out);
        break;
    }
  }
}
